/*
 * Turns a Problem into the sentence a person reads, picking the text by the problem's code and,
 * for some codes, by its detail as well. Texts that depend only on the code are translated on the
 * spot; those for syntax and checksum problems are first looked up as untranslated literals and
 * translated afterwards. Values such as labels, counts and line numbers go in after translation,
 * so a translation can place them where its grammar needs them. No state is kept between calls.
 */
#include "checker/checker_messages.h"

#include "common/translation.h"
#include "script/character_names.h"

using namespace Qt::StringLiterals;

namespace {

using translation::translate;

// QT_TRANSLATE_NOOP only marks a literal for extraction and yields it unchanged, so a text chosen
// at run time is translated here. The context must stay the same as in those marks, or the lookup
// misses the entry.
QString message(const char *source)
{
    return translate("checker_messages", source);
}

// A detail without its own case silently gets the general wording, so a new syntax detail needs a
// case here to be told apart.
const char *syntax_texts(ProblemDetail detail)
{
    switch (detail) {
    case ProblemDetail::no_comma_after_seconds: return QT_TRANSLATE_NOOP("checker_messages", "no \",'\" after the seconds");
    case ProblemDetail::no_opening_quote: return QT_TRANSLATE_NOOP("checker_messages", "the string has no opening \"'\"");
    case ProblemDetail::no_closing_quote: return QT_TRANSLATE_NOOP("checker_messages", "the string has no closing \"'\"");
    case ProblemDetail::string_without_label: return QT_TRANSLATE_NOOP("checker_messages", "a string without its label");
    case ProblemDetail::comma_without_label: return QT_TRANSLATE_NOOP("checker_messages", "no label after the \",\"");
    case ProblemDetail::text_after_string: return QT_TRANSLATE_NOOP("checker_messages", "text after the closing \"'\" of the string");
    case ProblemDetail::trailing_comma: return QT_TRANSLATE_NOOP("checker_messages", "the line ends with a \",\" and no pair after it");
    default: return QT_TRANSLATE_NOOP("checker_messages", "the pairs are not in the form ,'string',label");
    }
}

// The default text, meant for a mismatch, is the only one with a %1. The caller fills it for
// checksum_mismatch alone, so another detail landing there would show the bare placeholder.
const char *checksum_texts(ProblemDetail detail)
{
    switch (detail) {
    case ProblemDetail::checksum_missing: return QT_TRANSLATE_NOOP("checker_messages", "no checksum line (CHCK_)");
    case ProblemDetail::checksum_malformed:
        return QT_TRANSLATE_NOOP("checker_messages", "the checksum line is not CHCK_ and four hexadecimal digits");
    default: return QT_TRANSLATE_NOOP("checker_messages", "the checksum does not match the body, which sums to %1");
    }
}

// Pads with zeros to at least four digits: 2623 becomes "0a3f", then "0A3F".
QString hex4(qsizetype value)
{
    return u"%1"_s.arg(value, 4, 16, QChar(u'0')).toUpper();
}

} // namespace

// What problem.number means depends on the code: a 0-based line for duplicates, a count for jump
// targets, half-widths for a long name, the computed sum for a checksum mismatch.
QString problem_message(const Problem &problem, const LineNumbering &numbering)
{
    // An empty numbering is allowed and means counting from 1: index 4 reads as 5.
    const auto line_number = [&numbering](qsizetype line) { return numbering ? numbering(line) : line + 1; };
    const QString &subject = problem.subject;
    switch (problem.code) {
    case ProblemCode::unknown_command:
        return translate("checker_messages", "unknown command: the line starts with none of :, S:, R:, W:, L:, J:, ', P:, O:, E:, #");
    case ProblemCode::syntax: return message(syntax_texts(problem.detail));
    case ProblemCode::undefined_label:
        return translate("checker_messages", "no \":\" line defines the label \"%1\"").arg(subject);
    case ProblemCode::duplicate_label:
        // In one go: a label named %1 is not a place for the line number.
        return translate("checker_messages", "the label \"%1\" is already defined on line %2")
            .arg(subject, QString::number(line_number(problem.number)));
    case ProblemCode::empty_label: return translate("checker_messages", "the label is empty");
    case ProblemCode::seconds:
        return translate("checker_messages", "the seconds must be a whole number from 0 to 255");
    case ProblemCode::too_many_targets:
        return translate("checker_messages", "%1 jump targets; at most 10").arg(problem.number);
    case ProblemCode::e_parameter:
        return translate("checker_messages", "E's parameter must be empty, 0 or 1");
    case ProblemCode::escape:
        return translate("checker_messages", "a \"\\\" must be followed by n, r, m, \\ or a code from 0 to 255");
    case ProblemCode::name_too_long:
        // The division is done in double to keep a half: 37 gives 18.5, where whole-number
        // division would report 18 as being over the limit of 18.
        return translate("checker_messages", "the registration name is %1 full-width characters long; at most 18")
            .arg(QString::number(static_cast<double>(problem.number) / 2));
    case ProblemCode::not_cp932:
        if (problem.detail == ProblemDetail::invalid_bytes)
            return translate("checker_messages", "bytes that are not Shift-JIS (CP932)");
        return translate("checker_messages", "%1 cannot be stored in Shift-JIS (CP932)")
            .arg(character_names::of(subject));
    case ProblemCode::duplicate_name:
        return translate("checker_messages", "a second registration name; the first is on line %1")
            .arg(line_number(problem.number));
    case ProblemCode::missing_name:
        return translate("checker_messages", "the script has no registration name (\"#\" line)");
    case ProblemCode::unused_label:
        return translate("checker_messages", "no line jumps to the label \"%1\"").arg(subject);
    case ProblemCode::o_parameter: return translate("checker_messages", "O takes no parameter");
    case ProblemCode::checksum:
        // Only a mismatch carries a sum; the file checker sets number to -1 for the other two
        // details.
        if (problem.detail == ProblemDetail::checksum_mismatch)
            return message(checksum_texts(problem.detail)).arg(hex4(problem.number));
        return message(checksum_texts(problem.detail));
    case ProblemCode::markers:
        if (problem.detail == ProblemDetail::start_marker_missing)
            return translate("checker_messages", "no start marker line \"### PILOT START ### 3\"");
        return translate("checker_messages", "no end marker line \"### PILOT END ###\"");
    case ProblemCode::glued_marker:
        if (problem.detail == ProblemDetail::glued_start_marker)
            return translate("checker_messages", "the start marker is glued to this line: no line break before it");
        return translate("checker_messages", "the end marker is glued to this line: no line break before it");
    case ProblemCode::empty_line:
        return translate("checker_messages", "empty line: it is dropped when the file is opened again");
    case ProblemCode::lf_line_ends:
        return translate("checker_messages", "the lines end with LF alone, not CR LF: the editor reads them as one line");
    case ProblemCode::outside_frame:
        return translate("checker_messages", "this line stands outside the markers: a save moves it inside");
    }
    // Reached only by a code with no case above, which gives an empty message. Leaving out a
    // default lets compilers warn when a new enumerator is not handled.
    return {};
}
