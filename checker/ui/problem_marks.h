#pragma once

#include "checker/script_checker.h"

#include <QObject>
#include <QTextEdit>

class QPlainTextEdit;
class QTextBlock;

// Underlines the checker's problems in a script box as the user types, shows
// a problem's message when the mouse rests on it, and moves the caret to the
// next problem on F8 (Shift+F8: the previous one). It only reads the text and
// draws extra selections: the document and its formats stay untouched.
class ProblemMarks : public QObject {
    Q_OBJECT
public:
    explicit ProblemMarks(QPlainTextEdit *edit);

    const ScriptChecker &checker() const { return checker_; }

    // Off, nothing is checked or drawn; on again, the whole text is checked.
    void set_enabled(bool enabled);

    // The message of the problem at a position of the document, or empty.
    QString message_at(int position) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void contents_changed(int position, int removed, int added);
    void check_all();
    // Checks count blocks from block on in place of removed lines.
    void check_lines(QTextBlock block, qsizetype removed, int count);
    // Marks the lines on screen once the event at hand is done with the text,
    // the layout and the scroll bar, and before the frame they change is painted.
    void schedule_marks();
    void mark_visible_lines();
    void go_to_problem(bool forward);
    void show_message(const QPoint &global, const QString &message);

    QPlainTextEdit *edit_;
    const QObject *edit_object_;
    QObject *viewport_;
    ScriptChecker checker_;
    bool enabled_ = true;
    bool marks_stale_ = true;
    bool marks_scheduled_ = false;
    int marked_top_ = -1;
    int marked_bottom_ = -1;
};
