#include "lsp/script_document.h"

#include "editor/script_format.h"

#include <algorithm>

namespace {

bool starts_with_latin1(QStringView line, QByteArrayView prefix)
{
    return line.startsWith(QLatin1StringView(prefix.data(), prefix.size()));
}

} // namespace

ScriptDocument::ScriptDocument(const QString &text)
    : lines_(split_lines(text)),
      checker_([this](qsizetype line) { return checked_line(line).toString(); })
{
    QList<QStringView> checked;
    checked.reserve(lines_.size());
    for (qsizetype i = 0; i < lines_.size(); ++i)
        checked.append(checked_line(i));
    checker_.set_lines(checked);
}

// The protocol ends a line at CR LF, at CR and at LF.
QList<QString> ScriptDocument::split_lines(QStringView text)
{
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
    if (position.line >= lines_.size())
        return {lines_.size() - 1, lines_.last().size()};
    return {position.line, std::clamp<qsizetype>(position.character, 0, lines_[position.line].size())};
}

ScriptDocument::Replaced ScriptDocument::apply(const TextChange &change)
{
    if (change.whole) {
        const qsizetype removed = lines_.size();
        lines_ = split_lines(change.text);
        QList<QStringView> checked;
        checked.reserve(lines_.size());
        for (qsizetype i = 0; i < lines_.size(); ++i)
            checked.append(checked_line(i));
        checker_.set_lines(checked);
        return {0, removed, lines_.size()};
    }
    TextPosition start = clamped(change.start);
    TextPosition end = clamped(change.end);
    if (end.line < start.line || (end.line == start.line && end.character < start.character))
        std::swap(start, end);
    QString joined = lines_[start.line].first(start.character);
    joined += change.text;
    joined += QStringView(lines_[end.line]).sliced(end.character);
    QList<QString> added = split_lines(joined);
    const qsizetype removed = end.line - start.line + 1;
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

    QList<QStringView> checked;
    checked.reserve(added.size());
    for (qsizetype i = 0; i < added.size(); ++i)
        checked.append(checked_line(start.line + i));
    checker_.replace_lines(start.line, removed, checked);
    return {start.line, removed, added.size()};
}
