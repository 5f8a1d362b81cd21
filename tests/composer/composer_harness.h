#pragma once

#include "composer/composer_dialog.h"
#include "tests/support/fake_dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

// A composer dialog with answered dialogs, driven by real
// key and mouse events. Failures are reported through QtTest.
class ComposerHarness {
public:
    ComposerHarness();

    FakeDialogs dialogs;
    ComposerDialog dialog;

    // Shows the dialog for the command of letter, as the editor does, but not modally.
    void show(const QString &letter);
    // What the last showing handed over; empty when nothing.
    QString handed() const { return dialog.composed_line().value_or(QString()); }

    template <class Widget = QWidget>
    Widget *child(const QString &name) const
    {
        return dialog.findChild<Widget *>(name);
    }
    QLineEdit *input() const { return child<QLineEdit>(QStringLiteral("txt_input")); }
    QLineEdit *line() const { return child<QLineEdit>(QStringLiteral("lbl_cmd")); }
    QString label(const QString &name) const { return child<QLabel>(name)->text(); }

    void click(const QString &name);
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    static void type(QWidget *widget, const QString &text);
    static void replace(QLineEdit *box, const QString &text);
    // Puts text on the clipboard and pastes it with Ctrl+V at the box's caret.
    static void paste(QLineEdit *box, const QString &text);

    // One action by the user, "verb argument", as the composing tables write them:
    // type/replace TEXT, enter, keypad-enter, enter-focus, left, next, finish, cancel,
    // esc, alt+e, close, special N, code ANSWER, edit-line TEXT, paste TEXT,
    // paste-line TEXT, show LETTER, and the checks open, closed, handed TEXT.
    void act(const QString &action);
};
