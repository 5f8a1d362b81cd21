/*
 * Turns a problem's code into the text name and the severity that belong to it, and a UTF-16 index
 * into a column for people to read. A Problem stores no severity of its own: it is worked out from
 * the code at each call, so the two cannot disagree.
 */
#include "checker/problem.h"

Severity Problem::severity() const
{
    return severity_of(code);
}

QStringView code_name(ProblemCode code)
{
    switch (code) {
    case ProblemCode::unknown_command: return u"unknown-command";
    case ProblemCode::syntax: return u"syntax";
    case ProblemCode::undefined_label: return u"undefined-label";
    case ProblemCode::duplicate_label: return u"duplicate-label";
    case ProblemCode::empty_label: return u"empty-label";
    case ProblemCode::seconds: return u"seconds";
    case ProblemCode::too_many_targets: return u"too-many-targets";
    case ProblemCode::e_parameter: return u"e-parameter";
    case ProblemCode::escape: return u"escape";
    case ProblemCode::name_too_long: return u"name-too-long";
    case ProblemCode::not_cp932: return u"not-cp932";
    case ProblemCode::duplicate_name: return u"duplicate-name";
    case ProblemCode::missing_name: return u"missing-name";
    case ProblemCode::unused_label: return u"unused-label";
    case ProblemCode::o_parameter: return u"o-parameter";
    case ProblemCode::checksum: return u"checksum";
    case ProblemCode::markers: return u"markers";
    case ProblemCode::glued_marker: return u"glued-marker";
    case ProblemCode::empty_line: return u"empty-line";
    case ProblemCode::lf_line_ends: return u"lf-line-ends";
    case ProblemCode::outside_frame: return u"outside-frame";
    }
    // Reached only by a value outside the enumeration, since each enumerator has its case; without
    // a default label, a compiler can warn when a new code has no name.
    return u"syntax";
}

Severity severity_of(ProblemCode code)
{
    switch (code) {
    case ProblemCode::duplicate_name:
    case ProblemCode::missing_name:
    case ProblemCode::unused_label:
    case ProblemCode::o_parameter:
    case ProblemCode::markers:
    case ProblemCode::empty_line:
    case ProblemCode::outside_frame:
        return Severity::warning;
    // A code not listed above, a newly added one too, counts as an error.
    default:
        return Severity::error;
    }
}

qsizetype column_of(QStringView text, qsizetype position)
{
    position = std::min(position, text.size());
    qsizetype column = 1;
    for (qsizetype i = 0; i < position; ++i) {
        // Only the second half of a full pair is skipped, so a lone surrogate still takes a
        // column. For a pair at the start of the text, positions 1 and 2 both give column 2.
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()))
            ++column;
    }
    return column;
}
