#include "checker/line_parser.h"

#include "checker/line_texts.h"
#include "checker/string_readings.h"
#include "common/cp932.h"
#include "composer/command_catalogue.h"
#include "script/script_format.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

// The line starts of the catalogue's commands, taken from the line each entry
// starts with: S's opening quote is its string's, not part of the start.
struct Start {
    QChar letter;
    // Owned here, because command_prefix hands out views into it.
    QString prefix;
};

const std::array<Start, 11> &starts()
{
    // Built once, on first use, and kept for the whole run, so the views that command_prefix
    // returns stay valid. The array size has to match the number of catalogue entries: the loop
    // fills it by index without a check.
    static const std::array<Start, 11> table = [] {
        std::array<Start, 11> built;
        std::size_t i = 0;
        for (const CommandEntry &entry : command_catalogue()) {
            const QStringView letter = entry.letter;
            // Only a ":" directly after the letter joins the prefix: a line start of "R:" gives
            // "R:", while "S'" gives just "S".
            const bool colon = entry.line_start.size() > letter.size() && entry.line_start[letter.size()] == u':';
            built[i++] = {letter[0], colon ? letter.toString() + u':' : letter.toString()};
        }
        return built;
    }();
    return table;
}

// The start whose letter is first, or null: each command has a letter of
// its own, all of them ASCII.
const Start *start_of(QChar first)
{
    static const std::array<const Start *, 128> by_letter = [] {
        std::array<const Start *, 128> built{};
        for (const Start &start : starts()) {
            Q_ASSERT(start.letter.unicode() < 128);
            built[start.letter.unicode() & 127] = &start;
        }
        return built;
    }();
    const char16_t c = first.unicode();
    return c < 128 ? by_letter[c] : nullptr;
}

// The new problem goes last, and callers rely on that to set its number or subject through
// problems.last().
void add(ParsedLine &parsed, qsizetype position, qsizetype length, ProblemCode code,
         ProblemDetail detail = ProblemDetail::none)
{
    Problem problem;
    problem.position = position;
    problem.length = length;
    problem.code = code;
    problem.detail = detail;
    parsed.problems.append(problem);
}

void check_seconds(ParsedLine &parsed, QStringView line, LineSpan span)
{
    if (!is_seconds(line.sliced(span.position, span.length)))
        add(parsed, span.position, span.length, ProblemCode::seconds);
}

void add_escapes(ParsedLine &parsed, QStringView line, LineSpan string)
{
    // Walked as const: a non-const walk would allocate for an empty list.
    const QList<LineSpan> bad_ones = bad_escapes(line, string);
    for (const LineSpan &bad : bad_ones)
        add(parsed, bad.position, bad.length, ProblemCode::escape);
}

void add_jump(ParsedLine &parsed, LineSpan label)
{
    parsed.jumps.append(label);
}

// The seconds, up to the comma that must follow them: where the rest of the
// line starts, or nothing when the comma is missing (reported).
std::optional<qsizetype> parse_seconds(ParsedLine &parsed, QStringView line, qsizetype at)
{
    const qsizetype comma = index_of(line, u',', at);
    parsed.seconds = {at, (comma < 0 ? line.size() : comma) - at};
    if (comma < 0) {
        check_seconds(parsed, line, {at, line.size() - at});
        add(parsed, line.size(), 0, ProblemCode::syntax, ProblemDetail::no_comma_after_seconds);
        return std::nullopt;
    }
    check_seconds(parsed, line, {at, comma - at});
    return comma + 1;
}

// Reports a reading's fault as a syntax problem; true when it had one.
bool has_fault(ParsedLine &parsed, ReadingFault fault)
{
    if (fault.detail == ProblemDetail::none)
        return false;
    // The position may be the line's end, as for a missing closing quote; clamp_into brings it
    // back inside.
    add(parsed, fault.position, 1, ProblemCode::syntax, fault.detail);
    return true;
}

// The seconds, then what read takes from the rest of the line; nothing when
// either has a fault (reported).
template <class Read>
auto read_after_seconds(ParsedLine &parsed, QStringView line, qsizetype at, Read read)
    -> std::optional<decltype(read(line, at))>
{
    const std::optional<qsizetype> rest = parse_seconds(parsed, line, at);
    if (!rest)
        return std::nullopt;
    auto reading = read(line, *rest);
    if (has_fault(parsed, reading.fault))
        return std::nullopt;
    return reading;
}

// "R:" seconds ",'" string "'" [ "," label ]
void parse_receive(ParsedLine &parsed, QStringView line, qsizetype at)
{
    const std::optional<ReceiveReading> reading = read_after_seconds(parsed, line, at, read_receive);
    if (!reading)
        return;
    parsed.strings.append(reading->string);
    add_escapes(parsed, line, reading->string);
    if (reading->has_label) {
        if (reading->label.length == 0)
            add(parsed, reading->label.position - 1, 1, ProblemCode::syntax, ProblemDetail::comma_without_label);
        else
            add_jump(parsed, reading->label);
    }
}

// "J:" seconds then ",'" string "'," label for each pair.
void parse_jump_table(ParsedLine &parsed, QStringView line, qsizetype at)
{
    const std::optional<PairsReading> reading = read_after_seconds(parsed, line, at, read_pairs);
    if (!reading)
        return;
    for (const StringAndLabel &pair : reading->pairs) {
        parsed.strings.append(pair.string);
        add_escapes(parsed, line, pair.string);
        add_jump(parsed, pair.label);
    }
    if (reading->pairs.size() > max_jump_targets) {
        const qsizetype from = reading->pairs[max_jump_targets].string.position - 1;
        add(parsed, from, line.size() - from, ProblemCode::too_many_targets);
        parsed.problems.last().number = reading->pairs.size();
    }
}

// "P:" seconds ",'" string "'"
void parse_show(ParsedLine &parsed, QStringView line, qsizetype at)
{
    if (const std::optional<ClosedString> string = read_after_seconds(parsed, line, at, read_closed_string)) {
        parsed.strings.append(string->string);
        add_escapes(parsed, line, string->string);
    }
}

void parse_send(ParsedLine &parsed, QStringView line, qsizetype at)
{
    const ClosedString string = read_closed_string(line, at);
    if (has_fault(parsed, string.fault))
        return;
    parsed.strings.append(string.string);
    add_escapes(parsed, line, string.string);
}

void parse_name(ParsedLine &parsed, QStringView line, qsizetype at)
{
    // The overflow is an index into the name alone, hence the added start. Nineteen full-width
    // characters take 38 bytes: the mark falls on the nineteenth, and the number is 38.
    const qsizetype over = name_overflow(line.sliced(at));
    if (over >= 0) {
        add(parsed, at + over, line.size() - at - over, ProblemCode::name_too_long);
        parsed.problems.last().number = name_width(line.sliced(at));
    }
}

void parse_parameters(ParsedLine &parsed, QStringView line, qsizetype at)
{
    const qsizetype rest = line.size() - at;
    switch (parsed.letter.unicode()) {
    case u':':
        if (rest == 0) {
            add(parsed, 0, 1, ProblemCode::empty_label);
        } else {
            parsed.defines_label = true;
            parsed.label = {at, rest};
        }
        break;
    case u'L':
        if (rest == 0)
            add(parsed, 0, at, ProblemCode::empty_label);
        else
            add_jump(parsed, {at, rest});
        break;
    case u'S': parse_send(parsed, line, at); break;
    case u'R': parse_receive(parsed, line, at); break;
    case u'W':
        parsed.seconds = {at, rest};
        check_seconds(parsed, line, parsed.seconds);
        break;
    case u'J': parse_jump_table(parsed, line, at); break;
    case u'P': parse_show(parsed, line, at); break;
    case u'O':
        if (rest > 0)
            add(parsed, at, rest, ProblemCode::o_parameter);
        break;
    case u'E': {
        const QStringView n = line.sliced(at);
        if (!n.isEmpty() && n != u"0" && n != u"1")
            add(parsed, at, rest, ProblemCode::e_parameter);
        break;
    }
    case u'#': parse_name(parsed, line, at); break;
    default: break; // a comment holds anything
    }
}

// Keeps every problem inside the line: a span that would start at its end
// marks the last character instead.
void clamp_into(ParsedLine &parsed, qsizetype size)
{
    if (parsed.problems.isEmpty())
        return; // a non-const walk would allocate for an empty list
    for (Problem &problem : parsed.problems) {
        if (problem.position >= size) {
            problem.position = std::max<qsizetype>(size - 1, 0);
            problem.length = size > 0 ? 1 : 0;
        }
        problem.length = std::clamp<qsizetype>(problem.length, size > 0 ? 1 : 0, size - problem.position);
    }
}

// A marker at the end of a longer line: a last line written without its line
// break, with the marker after it. The line's command is not read: its error
// would only be the marker's.
bool add_glued_marker(ParsedLine &parsed, QStringView line)
{
    // The last character first: most lines end with neither marker's.
    const auto glued = [line](QByteArrayView marker) {
        return line.size() > marker.size() && line.back() == QLatin1Char(marker.back())
               && line.endsWith(QLatin1StringView(marker));
    };
    ProblemDetail detail = ProblemDetail::none;
    qsizetype length = 0;
    if (glued(script_format::end_marker)) {
        detail = ProblemDetail::glued_end_marker;
        length = script_format::end_marker.size();
    } else if (glued(script_format::start_marker)) {
        detail = ProblemDetail::glued_start_marker;
        length = script_format::start_marker.size();
    } else {
        return false;
    }
    add(parsed, line.size() - length, length, ProblemCode::glued_marker, detail);
    return true;
}

} // namespace

QStringView command_prefix(QChar letter)
{
    for (const Start &start : starts()) {
        if (start.letter == letter)
            return start.prefix;
    }
    return {};
}

ParsedLine parse_line(QStringView line, LineSource source)
{
    ParsedLine parsed;
    if (line.isEmpty())
        return parsed;
    const Start *start = start_of(line.front());
    const bool started = start && line.size() >= start->prefix.size()
                         && std::equal(start->prefix.cbegin(), start->prefix.cend(), line.cbegin());
    if (started)
        parsed.letter = start->letter;
    if (add_glued_marker(parsed, line))
        parsed.letter = QChar();
    else if (parsed.letter.isNull())
        add(parsed, 0, 1, ProblemCode::unknown_command);
    else
        parse_parameters(parsed, line, start->prefix.size());
    const QList<LineSpan> unsaved = source == LineSource::decoded_without_carriers ? QList<LineSpan>()
                                    : source == LineSource::decoded             ? carried_bytes(line)
                                                                                : unstorable_characters(line);
    for (const LineSpan &bad : unsaved) {
        add(parsed, bad.position, bad.length, ProblemCode::not_cp932);
        if (cp932::carried_byte(line, bad.position) >= 0)
            parsed.problems.last().detail = ProblemDetail::invalid_bytes;
        else
            parsed.problems.last().subject = line.sliced(bad.position, bad.length).toString();
    }
    clamp_into(parsed, line.size());
    if (parsed.problems.size() > 1) {
        std::stable_sort(parsed.problems.begin(), parsed.problems.end(),
                         [](const Problem &a, const Problem &b) { return a.position < b.position; });
    }
    return parsed;
}
