#pragma once

#include "checker/script_checker.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <vector>

// A place in a document as the protocol counts it: the line, and the UTF-16
// code units before it in that line (a full-width character is one, a
// character outside the Basic Multilingual Plane two).
struct TextPosition {
    qsizetype line = 0;
    qsizetype character = 0;
};

// One change a client sends: the text put in place of a range, or the
// document's whole text anew.
struct TextChange {
    bool whole = false;
    TextPosition start;
    TextPosition end;
    QString text;
};

// An open script, its lines as the client has them, checked line by line as
// the editor's script box checks its own: a change re-checks only the lines
// it replaced. The document holds the whole file as the client shows it, so
// its marker and checksum lines are checked as empty lines: they are the
// file's frame, not script lines.
class ScriptDocument {
public:
    explicit ScriptDocument(const QString &text);
    ScriptDocument(const ScriptDocument &) = delete;
    ScriptDocument &operator=(const ScriptDocument &) = delete;

    // Which lines a change replaced, and by how many.
    struct Replaced {
        qsizetype first = 0;
        qsizetype removed = 0;
        qsizetype added = 0;
    };
    Replaced apply(const TextChange &change);

    qsizetype line_count() const { return lines_.size(); }
    const QString &line(qsizetype line) const { return lines_[line]; }
    // The line as the checker reads it: empty for a line of the frame.
    QStringView checked_line(qsizetype line) const;
    const ScriptChecker &checker() const { return checker_; }

    // Every problem of the script, in the order of the lines. Kept up to date
    // with each change: the lines that have problems are known, and a change
    // asks the checker again only about the lines it touched, and about every
    // line when it touched a label or a name, which other lines depend on.
    QList<Problem> problems() const;

    // A position inside the document: a line past the end is the end, a
    // character past its line's end is that end.
    TextPosition clamped(TextPosition position) const;

    static QList<QString> split_lines(QStringView text);
    static bool is_frame_line(QStringView line);

private:
    void check_all();
    bool names_across_lines(qsizetype first, qsizetype count) const;
    void find_all_problem_lines();
    void find_problem_lines(const Replaced &replaced);
    void recheck(qsizetype line);

    QList<QString> lines_;
    ScriptChecker checker_;
    std::vector<qsizetype> problem_lines_; // in order
};
