/*
 * Keeps a small record for each line, and counts over all lines, so that an edit reads only the
 * lines it brings in. An edit counts the old records out and the new ones in, then drops the
 * remembered first lines, which are searched for again when next asked for. Whether a line has
 * problems is answered from its record and the counts alone; the problems themselves come from
 * parsing the line's text again and looking its labels up by name.
 */
#include "checker/script_checker.h"

#include <QVarLengthArray>

#include <algorithm>

namespace {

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

// Numbers the labels and stores the jump list but raises no counts: count_in must follow, or the
// labels stay known with nothing to forget them later.
ScriptChecker::Line ScriptChecker::record_of(QStringView text, LineSource source)
{
    const ParsedLine parsed = parse_line(text, source);
    Line record;
    if (!text.isEmpty())
        record.bits |= Line::non_empty;
    if (parsed.letter == u'#')
        record.bits |= Line::name;
    if (!parsed.problems.isEmpty())
        record.bits |= Line::own_problems;
    if (parsed.defines_label) {
        const qint32 label = labels_.number_of(text.sliced(parsed.label.position, parsed.label.length));
        // Label 0 is stored as 1, which leaves zero for a line that defines none.
        record.bits |= static_cast<quint32>(label + 1) & Line::label_bits;
    }
    QVarLengthArray<qint32, 8> jumps;
    for (const LineSpan &jump : parsed.jumps)
        jumps.append(labels_.number_of(text.sliced(jump.position, jump.length)));
    record.jumps = jumps_.add(jumps);
    return record;
}

// A label that one line jumps to twice is counted twice here and taken off twice in count_out.
void ScriptChecker::count_in(const Line &record)
{
    if (record.label() >= 0)
        labels_.define(record.label());
    for (qint32 jump : jumps_.labels(record.jumps))
        labels_.add_jump(jump);
    name_lines_ += record.is(Line::name) ? 1 : 0;
    non_empty_lines_ += record.is(Line::non_empty) ? 1 : 0;
}

// Must undo exactly what count_in did. A label whose last use goes here is forgotten and its
// number may be given to another name, so the record must not be used afterwards.
void ScriptChecker::count_out(const Line &record)
{
    if (record.label() >= 0)
        labels_.undefine(record.label());
    for (qint32 jump : jumps_.labels(record.jumps))
        labels_.remove_jump(jump);
    // Only after the loop above, which still reads the list given up here.
    jumps_.release(record.jumps);
    name_lines_ -= record.is(Line::name) ? 1 : 0;
    non_empty_lines_ -= record.is(Line::non_empty) ? 1 : 0;
}

void ScriptChecker::replace_lines(qsizetype first, qsizetype removed, const QList<QStringView> &added)
{
    replace_lines(first, removed, added, source_);
}

void ScriptChecker::replace_lines(qsizetype first, qsizetype removed, const QList<QStringView> &added, LineSource source)
{
    first = std::clamp<qsizetype>(first, 0, line_count());
    // With 10 lines, a first of 8 and 5 removed, only 2 go; a first of 12 becomes 10 and removes
    // none, so the added lines go at the end.
    removed = std::clamp<qsizetype>(removed, 0, line_count() - first);
    for (qsizetype i = 0; i < removed; ++i)
        count_out(lines_[first + i]);
    QList<Line> fresh;
    fresh.reserve(added.size());
    for (QStringView text : added) {
        fresh.append(record_of(text, source));
        count_in(fresh.last());
    }
    lines_.replace(first, removed, fresh);
    // Kept by label number, these would be wrong after any edit: lines move, and a forgotten
    // label's number may now stand for another name.
    first_definitions_.clear();
    // -2 means not searched for yet.
    first_name_line_ = -2;
    // Only once the fresh records are in lines_: packing keeps just the lists it is led to from
    // there, and would lose those of lines not yet put in.
    jumps_.pack_if_sparse([this](auto rewrite) { lines_.for_each_jumps(rewrite); });
}

bool ScriptChecker::is_dropped_empty_line(qsizetype line) const
{
    return is_dropped_empty_line(line, lines_[line]);
}

bool ScriptChecker::is_dropped_empty_line(qsizetype line, const Line &record) const
{
    // The last line is empty after a final line break: that is no line of its own.
    return line + 1 < line_count() && !record.is(Line::non_empty);
}

// Asked only for labels with more than one definition, so that the search through the lines is
// spared for the rest.
qsizetype ScriptChecker::first_definition(qint32 label) const
{
    auto at = first_definitions_.find(label);
    if (at == first_definitions_.end())
        at = first_definitions_.insert(label, lines_.first_definition(label));
    return *at;
}

qsizetype ScriptChecker::first_name_line() const
{
    if (first_name_line_ == -2)
        first_name_line_ = lines_.first_name_line();
    return first_name_line_;
}

void ScriptChecker::add_script_problems(qsizetype line, QList<Problem> &out) const
{
    // A problem of the whole script, shown on its first line. A script of empty lines alone has
    // none, and an empty first line gets a span of length 0.
    if (line == 0 && name_lines_ == 0 && non_empty_lines_ > 0)
        out.append(problem_at(0, {0, line_count() == 0 || !lines_[0].is(Line::non_empty) ? 0 : 1}, ProblemCode::missing_name));
}

QList<Problem> ScriptChecker::problems_at(qsizetype line) const
{
    QList<Problem> out;
    if (line < 0 || line >= line_count())
        return out;
    const QString text = line_text_(line);
    const ParsedLine parsed = parse_line(text, source_);
    out.reserve(parsed.problems.size() + 2);
    add_script_problems(line, out);
    if (is_dropped_empty_line(line))
        out.append(problem_at(line, {0, 0}, ProblemCode::empty_line));
    for (Problem problem : parsed.problems) {
        problem.line = line;
        out.append(problem);
    }
    // The labels by their names in the text: what the counts were made from.
    if (parsed.defines_label) {
        const QString name = text.sliced(parsed.label.position, parsed.label.length);
        const qint32 label = labels_.find(name);
        const qsizetype first = label >= 0 && labels_.definitions(label) > 1 ? first_definition(label) : line;
        if (first != line) {
            out.append(problem_at(line, parsed.label, ProblemCode::duplicate_label));
            out.last().subject = name;
            out.last().number = first;
        } else if (label < 0 || labels_.jumps(label) == 0) {
            out.append(problem_at(line, parsed.label, ProblemCode::unused_label));
            out.last().subject = name;
        }
    }
    for (const LineSpan &jump : parsed.jumps) {
        const QString name = text.sliced(jump.position, jump.length);
        const qint32 label = labels_.find(name);
        // A label can be known and still have no definition, when only jumps name it.
        if (label < 0 || labels_.definitions(label) == 0) {
            out.append(problem_at(line, jump, ProblemCode::undefined_label));
            out.last().subject = name;
        }
    }
    if (parsed.letter == u'#' && name_lines_ > 1 && first_name_line() != line) {
        out.append(problem_at(line, {0, 1}, ProblemCode::duplicate_name));
        out.last().number = first_name_line();
    }
    // Problems at the same position stay in the order they were added, so a missing name comes
    // before the line's own problems.
    if (out.size() > 1) // a sort would ask for a buffer even for one
        std::stable_sort(out.begin(), out.end(), [](const Problem &a, const Problem &b) { return a.position < b.position; });
    return out;
}

bool ScriptChecker::has_problems(qsizetype line) const
{
    if (line < 0 || line >= line_count())
        return false;
    return has_problems(line, lines_[line]);
}

// Each test here stands for a report in problems_at, and the two must change together, or a line
// would be flagged with nothing to show, or the reverse.
bool ScriptChecker::has_problems(qsizetype line, const Line &record) const
{
    if (record.is(Line::own_problems) || (line == 0 && name_lines_ == 0 && non_empty_lines_ > 0)
        || is_dropped_empty_line(line, record))
        return true;
    // The counts are tested first, so that first_definition is reached only for a label that has
    // jumps and several definitions.
    if (const qint32 label = record.label();
        label >= 0 && (labels_.jumps(label) == 0 || (labels_.definitions(label) > 1 && first_definition(label) != line)))
        return true;
    for (qint32 jump : jumps_.labels(record.jumps)) {
        if (labels_.definitions(jump) == 0)
            return true;
    }
    return record.is(Line::name) && name_lines_ > 1 && first_name_line() != line;
}

QList<Problem> ScriptChecker::problems() const
{
    QList<Problem> all;
    for_each_line_with_problems([&](qsizetype line) {
        all.append(problems_at(line));
        return true;
    });
    return all;
}
