#pragma once

#include "checker/checked_lines.h"
#include "checker/jump_lists.h"
#include "checker/label_table.h"
#include "checker/line_parser.h"
#include "checker/problem.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

// The text of a checked line as it is now, by its number.
using LineText = std::function<QString(qsizetype line)>;

// The problems of a whole script, kept up to date line by line: an edit
// re-reads only the lines it replaced, and the checks across lines (labels,
// the registration name) are answered from counts when a line is asked for.
// A line is kept in eight bytes, whatever its length: a line's problems are
// read again from its text (line_text) when asked for, which is for the few
// lines on screen, while a script of a million lines costs a few megabytes.
class ScriptChecker {
public:
    explicit ScriptChecker(LineText line_text, LineSource source = LineSource::typed)
        : line_text_(std::move(line_text)), source_(source) {}

    // Replaces `removed` lines from `first` by `added`, which come from the
    // checker's source or, where told, a narrower one (its lines are read
    // again from the checker's when their problems are asked for).
    void replace_lines(qsizetype first, qsizetype removed, const QList<QStringView> &added);
    void replace_lines(qsizetype first, qsizetype removed, const QList<QStringView> &added, LineSource source);
    void set_lines(const QList<QStringView> &lines) { replace_lines(0, line_count(), lines); }

    qsizetype line_count() const { return lines_.size(); }

    // The problems of one line, by position; line 0 also carries the script's own.
    QList<Problem> problems_at(qsizetype line) const;
    bool has_problems(qsizetype line) const;

    // Calls f(line) for each line that has problems, in order, until it
    // returns false; false then.
    template <class F>
    bool for_each_line_with_problems(F f) const
    {
        return lines_.for_each([&](qsizetype line, const Line &record) { return !has_problems(line, record) || f(line); });
    }

    // Every problem, in the order of the lines.
    QList<Problem> problems() const;

private:
    using Line = CheckedLine;

    Line record_of(QStringView text, LineSource source);
    void count_in(const Line &record);
    void count_out(const Line &record);
    qsizetype first_definition(qint32 label) const;
    qsizetype first_name_line() const;
    void add_script_problems(qsizetype line, QList<Problem> &out) const;
    // An empty line that reading the saved file would drop.
    bool is_dropped_empty_line(qsizetype line) const;
    bool is_dropped_empty_line(qsizetype line, const Line &record) const;
    bool has_problems(qsizetype line, const Line &record) const;

    LineText line_text_;
    LineSource source_;
    CheckedLines lines_;
    LabelTable labels_;
    JumpLists jumps_;
    qsizetype name_lines_ = 0; // the "#" lines
    qsizetype non_empty_lines_ = 0;
    // Found when a line defined twice is asked for; forgotten at each edit.
    mutable QHash<qint32, qsizetype> first_definitions_;
    mutable qsizetype first_name_line_ = -2; // -2: not looked for
};
