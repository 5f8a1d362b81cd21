#pragma once

#include "checker/line_parser.h"
#include "checker/problem.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

// One line as the checker keeps it.
struct CheckedLine {
    ParsedLine parsed;
    QString label;        // the label it defines, if any
    QList<QString> jumps; // the labels it jumps to
    bool non_empty = false;
};
// Made of Qt's implicitly shared types: an edit moves the lines after it by memmove.
Q_DECLARE_TYPEINFO(CheckedLine, Q_RELOCATABLE_TYPE);

// The problems of a whole script, kept up to date line by line: an edit
// re-reads only the lines it replaced, and the checks across lines (labels,
// the registration name) are answered from counts when a line is asked for.
class ScriptChecker {
public:
    // Replaces `removed` lines from `first` by `added`.
    void replace_lines(qsizetype first, qsizetype removed, const QList<QStringView> &added);
    void set_lines(const QList<QStringView> &lines) { replace_lines(0, line_count(), lines); }

    qsizetype line_count() const { return lines_.size(); }

    // The problems of one line, by position; line 0 also carries the script's own.
    QList<Problem> problems_at(qsizetype line) const;
    bool has_problems(qsizetype line) const;

    // Every problem, in the order of the lines.
    QList<Problem> problems() const;

private:
    using Line = CheckedLine;
    struct Label {
        QList<qsizetype> definitions; // lines, in order
        qsizetype jumps = 0;
    };

    void count_in(qsizetype line, const Line &record);
    void count_out(qsizetype line, const Line &record);
    void shift_lines(qsizetype from, qsizetype delta);
    void add_script_problems(qsizetype line, QList<Problem> &out) const;

    QList<Line> lines_;
    QHash<QString, Label> labels_;
    QList<qsizetype> name_lines_; // the "#" lines, in order
    qsizetype non_empty_lines_ = 0;
};
