#pragma once

#include <QString>
#include <QStringView>

// What the checker found wrong with a script. The codes appear in the output
// of `--check` and never change.
enum class ProblemCode : quint8 {
    unknown_command,
    syntax,
    undefined_label,
    duplicate_label,
    empty_label,
    seconds,
    too_many_targets,
    e_parameter,
    escape,
    name_too_long,
    not_cp932,
    duplicate_name,
    missing_name,
    unused_label,
    o_parameter,
    checksum,
    markers,
    glued_marker,
    empty_line,
    lf_line_ends,
    outside_frame,
};

enum class Severity : quint8 { error, warning };

// The finer reason of a syntax, checksum, markers, glued-marker or not-cp932 problem.
enum class ProblemDetail : quint8 {
    none,
    no_comma_after_seconds,
    no_opening_quote,
    no_closing_quote,
    string_without_label,
    comma_without_label,
    text_after_string,
    pairs_not_in_form,
    invalid_bytes,
    checksum_missing,
    checksum_malformed,
    checksum_mismatch,
    start_marker_missing,
    end_marker_missing,
    glued_start_marker,
    glued_end_marker,
    trailing_comma,
};

struct Problem {
    qsizetype line = 0;     // 0-based
    qsizetype position = 0; // UTF-16 index into the line
    qsizetype length = 0;   // UTF-16 units marked, from position
    ProblemCode code = ProblemCode::syntax;
    ProblemDetail detail = ProblemDetail::none;
    QString subject;        // the label, name or characters the message names
    qsizetype number = -1;  // an earlier line (0-based), a count or a checksum

    Severity severity() const;
};

QStringView code_name(ProblemCode code);
Severity severity_of(ProblemCode code);

// The 1-based column, in characters, of a position in text: a surrogate pair
// is one character.
qsizetype column_of(QStringView text, qsizetype position);
