/*
 * Lets tests work the composer dialog as a user would, either through single helpers or through
 * act, which turns a line such as "type abc" into the matching helper call. show gives the dialog
 * its command and waits until it is active; keys and clicks come after that. Checks are lines of
 * the same kind, so a test can mix steps and expectations. A failed check returns only from the
 * helper it stands in.
 */
#include "composer_harness.h"

#include <QApplication>
#include <QClipboard>
#include <QtTest>

using namespace Qt::StringLiterals;

ComposerHarness::ComposerHarness() : dialog(dialogs) {}

void ComposerHarness::show(const QString &letter)
{
    // Between two showings the editor's event loop runs: let what the last
    // showing posted (a line edit's queued deselect) arrive first.
    QCoreApplication::processEvents();
    dialog.set_command(letter);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
}

void ComposerHarness::click(const QString &name)
{
    auto *button = child<QPushButton>(name);
    QVERIFY2(button, qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

// Goes to whatever has the focus, so the result depends on the steps before it; type names its
// widget instead.
void ComposerHarness::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget *target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyClick(target, key, modifiers);
}

void ComposerHarness::type(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        // Visible ASCII can be sent as a key. A space, a control character or a kana goes as an
        // event that carries its text; あ, for instance, has no key code.
        if (c.unicode() > 0x20 && c.unicode() < 0x7f)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, c == u' ' ? Qt::Key_Space : Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
    }
}

void ComposerHarness::replace(QLineEdit *box, const QString &text)
{
    box->setFocus();
    // Emptied by keys and not by setText, so the box sees the change as a user's edit.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    type(box, text);
}

void ComposerHarness::paste(QLineEdit *box, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

void ComposerHarness::act(const QString &action)
{
    const qsizetype space = action.indexOf(u' ');
    // Without a space the index is -1, and left(-1) gives the whole line. Only the first space
    // splits, so "type a b" types "a b".
    const QString verb = action.left(space);
    const QString argument = space < 0 ? QString() : action.mid(space + 1);

    if (verb == u"type")
        type(input(), argument);
    else if (verb == u"replace")
        replace(input(), argument);
    else if (verb == u"enter")
        QTest::keyClick(input(), Qt::Key_Return);
    else if (verb == u"keypad-enter")
        QTest::keyClick(input(), Qt::Key_Enter, Qt::KeypadModifier);
    else if (verb == u"enter-focus")
        press(Qt::Key_Return);
    else if (verb == u"next")
        click(u"cmd_next"_s);
    else if (verb == u"finish")
        click(u"cmd_ok_0"_s);
    else if (verb == u"cancel")
        click(u"cmd_ok_1"_s);
    else if (verb == u"left")
        press(Qt::Key_Left);
    else if (verb == u"esc")
        press(Qt::Key_Escape);
    else if (verb == u"alt+e")
        press(Qt::Key_E, Qt::AltModifier);
    else if (verb == u"close")
        dialog.close();
    else if (verb == u"special")
        click(u"cmd_string_"_s + argument);
    else if (verb == u"code") {
        // The answer is queued before the click, because the input box that the button opens has
        // to find it there.
        dialogs.input_answers.append(argument);
        click(u"cmd_string_3"_s);
    } else if (verb == u"edit-line")
        replace(line(), argument);
    else if (verb == u"paste")
        paste(input(), argument);
    else if (verb == u"paste-line")
        paste(line(), argument);
    else if (verb == u"show")
        show(argument);
    else if (verb == u"open")
        QVERIFY2(dialog.isVisible(), "the dialog was closed");
    else if (verb == u"closed")
        QVERIFY2(!dialog.isVisible(), "the dialog is still open");
    else if (verb == u"handed")
        QCOMPARE(handed(), argument);
    else
        QFAIL(qPrintable(u"unknown action "_s + action));
}
