#include "checker/file_checker.h"

#include "checker/script_checker.h"
#include "editor/script_format.h"
#include "editor/script_reader.h"

#include <algorithm>
#include <functional>

namespace {

struct FileLine {
    qsizetype offset;
    qsizetype length;
};

// The file's lines as the reader splits them: at CR, an LF right after it
// belonging to the same break.
QList<FileLine> file_lines(QByteArrayView bytes)
{
    QList<FileLine> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype cr = bytes.indexOf('\r', start);
        const qsizetype end = cr < 0 ? bytes.size() : cr;
        lines.append({start, end - start});
        start = end + 1;
        if (cr >= 0 && start < bytes.size() && bytes[start] == '\n')
            ++start;
    }
    return lines;
}

Problem frame_problem(qsizetype line, ProblemCode code, ProblemDetail detail)
{
    Problem problem;
    problem.line = line;
    problem.code = code;
    problem.detail = detail;
    return problem;
}

bool is_hex_digit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool is_script_line(QByteArrayView line)
{
    using namespace script_format;
    return !line.isEmpty() && line != start_marker && line != end_marker && !line.startsWith(checksum_prefix);
}

// Lines that a save and an open do not keep where they stand: an empty line
// is dropped, and a line before the start marker or after the end marker or
// the checksum line is moved inside the markers.
void check_line_places(const QList<FileLine> &lines, const std::function<QByteArrayView(qsizetype)> &text,
                       qsizetype start, qsizetype end, qsizetype checksum, QList<Problem> &out)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const bool outside = (start >= 0 && i < start) || (end >= 0 && i > end) || (checksum >= 0 && i > checksum);
        if (lines[i].length == 0 && !outside)
            out.append(frame_problem(i, ProblemCode::empty_line, ProblemDetail::none));
        else if (outside && is_script_line(text(i)))
            out.append(frame_problem(i, ProblemCode::outside_frame, ProblemDetail::none));
    }
}

void check_frame(QByteArrayView bytes, QList<Problem> &out)
{
    using namespace script_format;
    const QList<FileLine> lines = file_lines(bytes);
    const auto text = [&](qsizetype i) { return bytes.sliced(lines[i].offset, lines[i].length); };
    const qsizetype last_line = std::max<qsizetype>(lines.size() - 1, 0);

    qsizetype start = -1;
    qsizetype checksum = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (start < 0 && text(i) == start_marker)
            start = i;
        if (text(i).startsWith(checksum_prefix))
            checksum = i;
    }
    // The end marker follows the body directly: after a last line without a
    // break it ends that line.
    qsizetype end = -1;
    for (qsizetype i = (checksum >= 0 ? checksum : lines.size()) - 1; i >= 0 && end < 0; --i) {
        if (text(i).endsWith(end_marker))
            end = i;
    }
    if (start < 0)
        out.append(frame_problem(0, ProblemCode::markers, ProblemDetail::start_marker_missing));
    if (end < 0)
        out.append(frame_problem(checksum >= 0 ? checksum : last_line, ProblemCode::markers, ProblemDetail::end_marker_missing));
    check_line_places(lines, text, start, end, checksum, out);

    if (checksum < 0) {
        out.append(frame_problem(last_line, ProblemCode::checksum, ProblemDetail::checksum_missing));
        return;
    }
    const QByteArrayView digits = text(checksum).sliced(checksum_prefix.size());
    if (digits.size() != 4 || !std::all_of(digits.begin(), digits.end(), is_hex_digit)) {
        out.append(frame_problem(checksum, ProblemCode::checksum, ProblemDetail::checksum_malformed));
        return;
    }
    const qsizetype body_start = start >= 0 && start < checksum ? (start + 1 < lines.size() ? lines[start + 1].offset : bytes.size()) : 0;
    const qsizetype body_end = end >= 0 ? lines[end].offset + lines[end].length - end_marker.size() : lines[checksum].offset;
    const QByteArrayView body = bytes.sliced(std::min(body_start, body_end), std::max<qsizetype>(body_end - body_start, 0));
    const quint16 sum = script_checksum(body);
    if (sum != digits.toByteArray().toUShort(nullptr, 16)) {
        out.append(frame_problem(checksum, ProblemCode::checksum, ProblemDetail::checksum_mismatch));
        out.last().number = sum;
    }
}

// The file line of each kept line: the number of line breaks before it.
QList<qsizetype> file_line_numbers(const ReadScript &script)
{
    QList<qsizetype> numbers;
    numbers.reserve(script.lines.size());
    const QByteArrayView source(script.source);
    qsizetype breaks = 0;
    qsizetype at = 0;
    for (const ReadScript::Span &span : script.lines) {
        for (; at < span.offset; ++at)
            breaks += source[at] == '\r' ? 1 : 0;
        numbers.append(breaks);
    }
    return numbers;
}

// A file whose line ends are mostly LF alone: the reader, which ends lines at
// CR, takes it as a few long lines.
bool has_lf_line_ends(QByteArrayView bytes)
{
    const qsizetype line_feeds = bytes.count('\n');
    const qsizetype lone_line_feeds = line_feeds - bytes.count(script_format::line_break);
    return lone_line_feeds > 0 && lone_line_feeds > bytes.count('\r');
}

// Said once, at the first line feed: the problems of the lines that hold one,
// and of the frame, would only be the line ends' (a wall of them on one line).
void report_lf_line_ends(FileCheck &check)
{
    const QChar line_feed(lone_line_feed);
    check.problems.removeIf([&check, line_feed](const Problem &problem) {
        return check.texts.value(problem.line).contains(line_feed);
    });
    qsizetype first = -1;
    for (auto at = check.texts.cbegin(); at != check.texts.cend(); ++at) {
        if (at.value().contains(line_feed) && (first < 0 || at.key() < first))
            first = at.key();
    }
    Problem problem = frame_problem(std::max<qsizetype>(first, 0), ProblemCode::lf_line_ends, ProblemDetail::none);
    if (first >= 0) {
        problem.position = check.texts.value(first).indexOf(line_feed);
        problem.length = 1;
    }
    check.problems.append(problem);
}

} // namespace

FileCheck check_script_file(const QByteArray &bytes)
{
    FileCheck check;
    const ReadScript script = parse_script(bytes);
    const QList<qsizetype> numbers = file_line_numbers(script);
    QList<QStringView> lines;
    lines.reserve(script.lines.size());
    const QString all = script.text();
    QStringView text(all);
    for (qsizetype i = 0; i < script.lines.size(); ++i) {
        const qsizetype end = text.indexOf(u'\n');
        lines.append(text.first(end));
        check.texts.insert(numbers[i], text.first(end).toString());
        text = text.sliced(end + 1);
    }
    ScriptChecker checker([&lines](qsizetype line) { return lines[line].toString(); });
    checker.set_lines(lines);
    for (Problem problem : checker.problems()) {
        problem.line = numbers[problem.line];
        if (problem.code == ProblemCode::duplicate_label || problem.code == ProblemCode::duplicate_name)
            problem.number = numbers[problem.number];
        check.problems.append(problem);
    }
    if (has_lf_line_ends(bytes))
        report_lf_line_ends(check);
    else
        check_frame(bytes, check.problems);
    std::stable_sort(check.problems.begin(), check.problems.end(), [](const Problem &a, const Problem &b) {
        return a.line != b.line ? a.line < b.line : a.position < b.position;
    });
    return check;
}
