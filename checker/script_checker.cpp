#include "checker/script_checker.h"

#include <algorithm>

namespace {

void insert_sorted(QList<qsizetype> &lines, qsizetype line)
{
    lines.insert(std::lower_bound(lines.begin(), lines.end(), line) - lines.begin(), line);
}

void remove_sorted(QList<qsizetype> &lines, qsizetype line)
{
    const auto at = std::lower_bound(lines.begin(), lines.end(), line);
    if (at != lines.end() && *at == line)
        lines.erase(at);
}

void shift(QList<qsizetype> &lines, qsizetype from, qsizetype delta)
{
    for (qsizetype &line : lines) {
        if (line >= from)
            line += delta;
    }
}

Problem problem_at(qsizetype line, LineSpan span, ProblemCode code)
{
    Problem problem;
    problem.line = line;
    problem.position = span.position;
    problem.length = span.length;
    problem.code = code;
    return problem;
}

} // namespace

void ScriptChecker::count_in(qsizetype line, const Line &record)
{
    if (!record.label.isNull())
        insert_sorted(labels_[record.label].definitions, line);
    for (const QString &jump : record.jumps)
        ++labels_[jump].jumps;
    if (record.parsed.letter == u'#')
        insert_sorted(name_lines_, line);
    non_empty_lines_ += record.non_empty ? 1 : 0;
}

void ScriptChecker::count_out(qsizetype line, const Line &record)
{
    const auto forget_if_unused = [this](QHash<QString, Label>::iterator at) {
        if (at->definitions.isEmpty() && at->jumps == 0)
            labels_.erase(at);
    };
    if (!record.label.isNull()) {
        const auto at = labels_.find(record.label);
        remove_sorted(at->definitions, line);
        forget_if_unused(at);
    }
    for (const QString &jump : record.jumps) {
        const auto at = labels_.find(jump);
        --at->jumps;
        forget_if_unused(at);
    }
    if (record.parsed.letter == u'#')
        remove_sorted(name_lines_, line);
    non_empty_lines_ -= record.non_empty ? 1 : 0;
}

void ScriptChecker::shift_lines(qsizetype from, qsizetype delta)
{
    if (delta == 0)
        return;
    for (Label &label : labels_)
        shift(label.definitions, from, delta);
    shift(name_lines_, from, delta);
}

void ScriptChecker::replace_lines(qsizetype first, qsizetype removed, const QList<QStringView> &added)
{
    first = std::clamp<qsizetype>(first, 0, line_count());
    removed = std::clamp<qsizetype>(removed, 0, line_count() - first);
    for (qsizetype i = 0; i < removed; ++i)
        count_out(first + i, lines_[first + i]);
    shift_lines(first + removed, added.size() - removed);

    QList<Line> fresh;
    fresh.reserve(added.size());
    for (QStringView text : added) {
        Line record;
        record.parsed = parse_line(text);
        record.non_empty = !text.isEmpty();
        if (record.parsed.defines_label)
            record.label = text.sliced(record.parsed.label.position, record.parsed.label.length).toString();
        for (const LineSpan &jump : record.parsed.jumps)
            record.jumps.append(text.sliced(jump.position, jump.length).toString());
        fresh.append(std::move(record));
    }
    // A typed character replaces one line by one: nothing moves.
    const qsizetype kept = std::min(removed, fresh.size());
    for (qsizetype i = 0; i < kept; ++i)
        lines_[first + i] = std::move(fresh[i]);
    if (removed > kept)
        lines_.remove(first + kept, removed - kept);
    else if (fresh.size() > kept)
        lines_.insert(first + kept, fresh.size() - kept, Line{});
    for (qsizetype i = kept; i < fresh.size(); ++i)
        lines_[first + i] = std::move(fresh[i]);
    for (qsizetype i = 0; i < added.size(); ++i)
        count_in(first + i, lines_[first + i]);
}

void ScriptChecker::add_script_problems(qsizetype line, QList<Problem> &out) const
{
    if (line == 0 && name_lines_.isEmpty() && non_empty_lines_ > 0)
        out.append(problem_at(0, {0, lines_.isEmpty() || !lines_.front().non_empty ? 0 : 1}, ProblemCode::missing_name));
}

QList<Problem> ScriptChecker::problems_at(qsizetype line) const
{
    QList<Problem> out;
    if (line < 0 || line >= line_count())
        return out;
    const Line &record = lines_[line];
    add_script_problems(line, out);
    for (Problem problem : record.parsed.problems) {
        problem.line = line;
        out.append(problem);
    }
    if (!record.label.isNull()) {
        const Label &label = labels_[record.label];
        const qsizetype first = label.definitions.front();
        if (first != line) {
            out.append(problem_at(line, record.parsed.label, ProblemCode::duplicate_label));
            out.last().subject = record.label;
            out.last().number = first;
        } else if (label.jumps == 0) {
            out.append(problem_at(line, record.parsed.label, ProblemCode::unused_label));
            out.last().subject = record.label;
        }
    }
    for (qsizetype i = 0; i < record.jumps.size(); ++i) {
        const auto at = labels_.constFind(record.jumps[i]);
        if (at == labels_.cend() || at->definitions.isEmpty()) {
            out.append(problem_at(line, record.parsed.jumps[i], ProblemCode::undefined_label));
            out.last().subject = record.jumps[i];
        }
    }
    if (record.parsed.letter == u'#' && name_lines_.front() != line) {
        out.append(problem_at(line, {0, 1}, ProblemCode::duplicate_name));
        out.last().number = name_lines_.front();
    }
    std::stable_sort(out.begin(), out.end(), [](const Problem &a, const Problem &b) { return a.position < b.position; });
    return out;
}

bool ScriptChecker::has_problems(qsizetype line) const
{
    if (line < 0 || line >= line_count())
        return false;
    const Line &record = lines_[line];
    if (!record.parsed.problems.isEmpty() || !record.label.isNull() || !record.jumps.isEmpty() || record.parsed.letter == u'#'
        || line == 0)
        return !problems_at(line).isEmpty();
    return false;
}

QList<Problem> ScriptChecker::problems() const
{
    QList<Problem> all;
    for (qsizetype line = 0; line < line_count(); ++line) {
        if (has_problems(line))
            all.append(problems_at(line));
    }
    return all;
}
