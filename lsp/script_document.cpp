/*
 * Holds a script's text as a list of lines and keeps the checker and a sorted list of the lines
 * with problems in step with it. A change goes through apply, which clamps its range, rebuilds the
 * touched lines, hands them to the checker, and then updates the problem list either around the
 * change or for the whole script. The order matters: the checker is asked about problems only
 * after lines_ has its new content and the checker has been given it.
 */
#include "lsp/script_document.h"

#include "script/script_format.h"

#include <algorithm>

namespace {

bool starts_with_latin1(QStringView line, QByteArrayView prefix)
{
    return line.startsWith(QLatin1StringView(prefix.data(), prefix.size()));
}

} // namespace

// The checker's callback captures this and reads lines_, so the object has to stay at one address.
ScriptDocument::ScriptDocument(const QString &text)
    : lines_(split_lines(text)),
      checker_([this](qsizetype line) { return checked_line(line).toString(); })
{
    check_all();
}

void ScriptDocument::check_all()
{
    QList<QStringView> checked;
    checked.reserve(lines_.size());
    for (qsizetype i = 0; i < lines_.size(); ++i)
        checked.append(checked_line(i));
    checker_.set_lines(checked);
    find_all_problem_lines();
}

// The protocol ends a line at CR LF, at CR and at LF.
QList<QString> ScriptDocument::split_lines(QStringView text)
{
    // The result has at least one line: empty text gives one empty line, and a CR LF b CR gives a,
    // b and an empty line.
    QList<QString> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.append(text.sliced(start, i - start).toString());
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    lines.append(text.sliced(start).toString());
    return lines;
}

bool ScriptDocument::is_frame_line(QStringView line)
{
    using namespace script_format;
    if (line.isEmpty())
        return false;
    // Markers must match as a whole, so another "#" line stays a script line; a checksum line is
    // known by its prefix alone.
    if (line.front() == u'#')
        return line == QLatin1StringView(start_marker.data(), start_marker.size())
            || line == QLatin1StringView(end_marker.data(), end_marker.size());
    return line.front() == u'C' && starts_with_latin1(line, checksum_prefix);
}

QStringView ScriptDocument::checked_line(qsizetype line) const
{
    const QString &text = lines_[line];
    return is_frame_line(text) ? QStringView() : QStringView(text);
}

TextPosition ScriptDocument::clamped(TextPosition position) const
{
    if (position.line < 0)
        return {0, 0};
    // The last line exists, since split_lines returns one line even for empty text.
    if (position.line >= lines_.size())
        return {lines_.size() - 1, lines_.last().size()};
    return {position.line, std::clamp<qsizetype>(position.character, 0, lines_[position.line].size())};
}

ScriptDocument::Replaced ScriptDocument::apply(const TextChange &change)
{
    if (change.whole) {
        const qsizetype removed = lines_.size();
        lines_ = split_lines(change.text);
        check_all();
        return {0, removed, lines_.size()};
    }
    TextPosition start = clamped(change.start);
    TextPosition end = clamped(change.end);
    if (end.line < start.line || (end.line == start.line && end.character < start.character))
        std::swap(start, end);
    // What is kept of the border lines joins the new text before the split: deleting from (0,1) to
    // (1,1) in the lines ab and cd gives the single line ad, with 2 lines removed and 1 added.
    QString joined = lines_[start.line].first(start.character);
    joined += change.text;
    joined += QStringView(lines_[end.line]).sliced(end.character);
    QList<QString> added = split_lines(joined);
    const qsizetype removed = end.line - start.line + 1;
    // Asked before the lines change, since a label that goes matters as much as a new one; the new
    // lines are asked further down.
    const bool across = names_across_lines(start.line, removed);
    // The lines stay where they are where the counts agree: a keystroke
    // replaces one string.
    const qsizetype kept = std::min(removed, added.size());
    for (qsizetype i = 0; i < kept; ++i)
        lines_[start.line + i] = std::move(added[i]);
    if (added.size() > removed)
        lines_.insert(start.line + removed, added.size() - removed, QString());
    for (qsizetype i = kept; i < added.size(); ++i)
        lines_[start.line + i] = std::move(added[i]);
    if (removed > added.size())
        lines_.remove(start.line + added.size(), removed - added.size());

    // The views are taken only now, as the inserts and removals above could leave earlier ones
    // dangling.
    QList<QStringView> checked;
    checked.reserve(added.size());
    for (qsizetype i = 0; i < added.size(); ++i)
        checked.append(checked_line(start.line + i));
    checker_.replace_lines(start.line, removed, checked);
    const Replaced replaced{start.line, removed, added.size()};
    if (across || names_across_lines(start.line, added.size()))
        find_all_problem_lines();
    else
        find_problem_lines(replaced);
    return replaced;
}

// Labels and the "#" name are checked across lines: a line that defines,
// jumps to or names one changes what other lines show.
bool ScriptDocument::names_across_lines(qsizetype first, qsizetype count) const
{
    for (qsizetype i = first; i < first + count; ++i) {
        const QStringView line = checked_line(i);
        if (!line.isEmpty() && (line.front() == u':' || line.front() == u'L' || line.front() == u'R' || line.front() == u'J' || line.front() == u'#'))
            return true;
    }
    return false;
}

void ScriptDocument::find_all_problem_lines()
{
    problem_lines_.clear();
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        if (checker_.has_problems(i))
            problem_lines_.push_back(i);
    }
}

void ScriptDocument::recheck(qsizetype line)
{
    if (line < 0 || line >= lines_.size())
        return;
    // The lower bound serves both as the test for the line and as the place to insert it, which
    // keeps the list sorted and without duplicates.
    const auto at = std::lower_bound(problem_lines_.begin(), problem_lines_.end(), line);
    const bool listed = at != problem_lines_.end() && *at == line;
    const bool has = checker_.has_problems(line);
    if (has && !listed)
        problem_lines_.insert(at, line);
    else if (!has && listed)
        problem_lines_.erase(at);
}

// Besides the lines replaced: the first line, which carries the script's
// missing name, and the lines around the replaced ones and at the end, which
// an empty line's warning depends on.
void ScriptDocument::find_problem_lines(const Replaced &replaced)
{
    const auto from = std::lower_bound(problem_lines_.begin(), problem_lines_.end(), replaced.first);
    const auto to = std::lower_bound(from, problem_lines_.end(), replaced.first + replaced.removed);
    for (auto after = to; after != problem_lines_.end(); ++after)
        *after += replaced.added - replaced.removed;
    problem_lines_.erase(from, to);
    for (qsizetype i = replaced.first - 1; i <= replaced.first + replaced.added; ++i)
        recheck(i);
    // In a short script these lines may repeat or lie outside it: recheck changes nothing the
    // second time and skips a line that does not exist.
    recheck(0);
    recheck(lines_.size() - 2);
    recheck(lines_.size() - 1);
}

QList<Problem> ScriptDocument::problems() const
{
    QList<Problem> out;
    for (qsizetype line : problem_lines_) {
        for (const Problem &problem : checker_.problems_at(line)) {
            // A marker or checksum line is the file's frame: reading keeps it out of the script.
            if (problem.code == ProblemCode::empty_line && is_frame_line(lines_[line]))
                continue;
            out.append(problem);
        }
    }
    return out;
}
