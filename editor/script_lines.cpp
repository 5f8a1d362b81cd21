#include "editor/script_lines.h"

#include "editor/script_format.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {
// Longer changes are taken as they come, without looking for the part of
// them that left the text as it was: that search would cost more than it saves.
constexpr qsizetype longest_compared = 8 << 20;

// Changed lines go to the builder in batches of about this many characters,
// for which it asks room at once.
constexpr qsizetype batch_characters = 16 * 1024;
} // namespace

ScriptLines::ScriptLines()
{
    lines_.append(changed_line(QString()));
}

void ScriptLines::open(ReadScript script, bool keep_earlier)
{
    Source source;
    source.first = next_id_;
    const bool ends_with_break = script.ends_with_break; // a body read back may end without one
    script.text_pieces.clear(); // the text box holds the text now
    source.script = std::move(script);
    const qint32 count = static_cast<qint32>(source.script.lines.size());
    next_id_ += count;

    if (keep_earlier) {
        // Last first, as an edit takes lines out.
        for (qsizetype line = lines_.size(); line-- > 0;)
            release(lines_[line], Edit::typed);
    } else {
        sources_.clear();
        taken_.clear();
        taken_back_.clear();
    }
    undone_.clear();
    changed_.clear();
    changed_taken_back_.clear();
    free_slots_.clear();
    std::vector<qint32> entries(static_cast<size_t>(count) + (ends_with_break ? 1 : 0));
    for (qint32 i = 0; i < count; ++i)
        entries[static_cast<size_t>(i)] = source.first + i;
    if (ends_with_break)
        entries.back() = changed_line(QString()); // after the last line break
    lines_.assign(std::move(entries));
    sources_.append(std::move(source));
    unedited_ = true;
}

const ScriptLines::Source &ScriptLines::source_of(qint32 id) const
{
    auto it = sources_.cend();
    while ((--it)->first > id) {
    }
    return *it;
}

QString ScriptLines::file_line_text(qint32 id) const
{
    const Source &source = source_of(id);
    return source.script.line_text(id - source.first);
}

qsizetype ScriptLines::length(qsizetype line) const
{
    const qint32 entry = lines_[line];
    if (entry < 0)
        return changed_[-(entry + 1)].size();
    const Source &source = source_of(entry);
    return source.script.text_length(entry - source.first);
}

QString ScriptLines::line_text(qsizetype line) const
{
    const qint32 entry = lines_[line];
    return entry < 0 ? changed_[-(entry + 1)] : file_line_text(entry);
}

QString ScriptLines::text() const
{
    QString all;
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        if (i > 0)
            all.append(u'\n');
        all.append(line_text(i));
    }
    return all;
}

QByteArrayView ScriptLines::kept_bytes(qsizetype line) const
{
    const qint32 entry = lines_[line];
    if (entry < 0)
        return {};
    const Source &source = source_of(entry);
    return source.script.line_bytes(entry - source.first);
}

namespace {

// The kept lines from first on that follow each other in one file (the next
// line of the same file, as next_in_file tells), with CR LF between them
// there: how many, and their bytes with those breaks.
template <class Bytes, class Follows>
qsizetype lines_together(qsizetype first, qsizetype count, const Bytes &bytes_of, const Follows &next_in_file,
                         QByteArrayView &together)
{
    const QByteArrayView start = bytes_of(first);
    qsizetype end = start.size();
    qsizetype line = first + 1;
    for (; line < count && next_in_file(line); ++line) {
        const QByteArrayView next = bytes_of(line);
        // Byte by byte: a call to compare two bytes would cost more than the rest.
        const char *between = start.data() + end;
        if (next.data() != between + 2 || between[0] != '\r' || between[1] != '\n')
            break;
        end += 2 + next.size();
    }
    together = QByteArrayView(start.data(), end);
    return line - first;
}

} // namespace

ScriptBodyBuilder ScriptLines::body() const
{
    ScriptBodyBuilder builder;
    if (const ReadScript *file = unedited_file()) {
        body_of_unedited(*file, builder);
        return builder;
    }

    qsizetype bytes = 0;
    qsizetype characters = 0;
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        if (lines_[i] < 0)
            characters += changed_[-(lines_[i] + 1)].size() + 2;
        else
            bytes += kept_bytes(i).size() + 2;
    }
    builder.reserve(bytes + 2 * characters);
    // Runs of lines go whole: file lines that stand together in the file,
    // and changed lines, a batch at a time.
    const auto kept_of = [this](qsizetype line) { return kept_bytes(line); };
    const auto next_in_file = [this](qsizetype line) {
        return lines_[line] == lines_[line - 1] + 1 && &source_of(lines_[line]) == &source_of(lines_[line - 1]);
    };
    std::vector<QStringView> batch;
    qsizetype batched = 0;
    const auto encode_batch = [&] {
        builder.add_edited_lines(batch);
        batch.clear();
        batched = 0;
    };
    for (qsizetype i = 0; i < lines_.size();) {
        if (lines_[i] >= 0) {
            encode_batch();
            const qsizetype first = i;
            QByteArrayView together;
            i += lines_together(i, lines_.size(), kept_of, next_in_file, together);
            builder.add_kept_lines(together, i - first);
            continue;
        }
        const QString &text = changed_[-(lines_[i++] + 1)];
        batch.push_back(text);
        batched += text.size() + 2;
        if (batched >= batch_characters)
            encode_batch();
    }
    encode_batch();
    return builder;
}

void ScriptLines::body_of_unedited(const ReadScript &file, ScriptBodyBuilder &builder) const
{
    // The file's lines in runs, with no look at the lines one by one, and then
    // the empty line after the last break, where there is one. Where that is
    // the whole file, its bytes are the body, not copied.
    const auto bytes_of = [&file](qsizetype line) { return file.line_bytes(line); };
    const auto always = [](qsizetype) { return true; };
    const qsizetype count = file.lines.size();
    const bool empty_line_after = lines_.size() == count + 1 && length(count) == 0;
    QByteArrayView together;
    if (count > 0 && lines_together(0, count, bytes_of, always, together) == count && empty_line_after) {
        const qsizetype end = together.data() + together.size() - file.source.constData();
        if (QByteArrayView(file.source).sliced(end).startsWith(script_format::line_break)) {
            builder.keep_file_lines(file.source, QByteArrayView(together.data(), together.size() + 2), count + 1);
            return;
        }
    }
    builder.reserve(file.source.size() + 2 * count + 2);
    for (qsizetype line = 0; line < count;) {
        const qsizetype run = lines_together(line, count, bytes_of, always, together);
        builder.add_kept_lines(together, run);
        line += run;
    }
    for (qsizetype line = count; line < lines_.size(); ++line)
        builder.add_edited_line(line_text(line));
}

ScriptLines::Place ScriptLines::advance(Place from, qsizetype characters) const
{
    // A line break counts one; past the end stays at the end.
    while (characters > length(from.line) - from.column && from.line + 1 < lines_.size()) {
        characters -= length(from.line) - from.column + 1;
        ++from.line;
        from.column = 0;
    }
    from.column = std::min(from.column + characters, length(from.line));
    return from;
}

QString ScriptLines::text_between(Place from, qsizetype characters) const
{
    QString text;
    while (characters > 0) {
        const QString line = line_text(from.line);
        const qsizetype here = std::min(characters, line.size() - from.column);
        text.append(QStringView(line).sliced(from.column, here));
        characters -= here;
        if (characters == 0 || from.line + 1 >= lines_.size())
            break;
        text.append(u'\n');
        --characters;
        ++from.line;
        from.column = 0;
    }
    return text;
}

qint32 ScriptLines::changed_line(QString text, int taken_back)
{
    if (!free_slots_.isEmpty()) {
        const qint32 slot = free_slots_.takeLast();
        changed_[slot] = std::move(text);
        changed_taken_back_[slot] = taken_back;
        return -(slot + 1);
    }
    changed_.append(std::move(text));
    changed_taken_back_.append(taken_back);
    return -static_cast<qint32>(changed_.size());
}

void ScriptLines::release(qint32 entry, Edit edit)
{
    ++released_;
    if (entry >= 0) {
        const auto count = taken_back_.find(entry);
        if (edit != Edit::undone) {
            taken_.add_file_line(entry, released_);
        } else if (count != taken_back_.end()) {
            taken_.add_file_line(entry, released_);
            if (--count.value() == 0)
                taken_back_.erase(count);
        } else {
            undone_.add_file_line(entry, released_);
        }
        return;
    }
    const qint32 slot = -(entry + 1);
    const int taken_back = changed_taken_back_[slot];
    if (edit != Edit::undone)
        taken_.add_changed_line(changed_[slot], taken_back, released_);
    else if (taken_back > 0)
        taken_.add_changed_line(changed_[slot], taken_back - 1, released_);
    else
        undone_.add_changed_line(changed_[slot], 0, released_);
    changed_[slot] = QString();
    free_slots_.append(slot);
}

void ScriptLines::replace(qsizetype line, qsizetype column, qsizetype removed, QStringView added, Edit edit)
{
    line = std::clamp<qsizetype>(line, 0, lines_.size() - 1);
    Place from{line, std::clamp<qsizetype>(column, 0, length(line))};
    removed = std::max<qsizetype>(removed, 0);

    // Leave out what stayed as it was at either end: the reported range may
    // be wider than the change, or the change only one of formats. An undo or
    // a redo is taken whole: it may put back the very text that it takes out.
    if (edit == Edit::typed && removed > 0 && !added.isEmpty() && removed + added.size() <= longest_compared) {
        const QString old = text_between(from, removed);
        removed = old.size();
        qsizetype same_start = 0;
        const qsizetype shorter = std::min(old.size(), added.size());
        while (same_start < shorter && old[same_start] == added[same_start])
            ++same_start;
        qsizetype same_end = 0;
        while (same_end < shorter - same_start && old[old.size() - 1 - same_end] == added[added.size() - 1 - same_end])
            ++same_end;
        from = advance(from, same_start);
        removed -= same_start + same_end;
        added = added.sliced(same_start, added.size() - same_start - same_end);
    }
    const Place to = advance(from, removed);
    if (to.line == from.line && to.column == from.column && added.isEmpty())
        return;
    unedited_ = false;
    if (edit == Edit::typed)
        undone_.clear(); // nothing is left to redo

    // Lines from..to become the lines of head + added + tail.
    const QString first_text = line_text(from.line);
    const QString head = first_text.left(from.column);
    const QString tail = to.line == from.line ? first_text.sliced(to.column) : line_text(to.line).sliced(to.column);
    const QList<QStringView> parts = added.split(u'\n');
    const qsizetype last = parts.size() - 1;
    const qint32 first_entry = lines_[from.line];
    const qint32 last_entry = lines_[to.line];

    // A line whose characters all stay, only moved, is still its file line.
    const bool first_stays =
        first_entry >= 0 && from.column == first_text.size() && parts[0].isEmpty() && (last > 0 || tail.isEmpty());
    const bool last_stays =
        last_entry >= 0 && to.column == 0 && parts[last].isEmpty() && (last > 0 || head.isEmpty()) && !first_stays;

    // The lines that leave go to the lines that left only once the lines
    // that come have been looked for among those that left before: an undone
    // open brings back the earlier file's lines, not the ones of the file it
    // took out that read the same (ED 40 and FA 5C). A line that comes back
    // in this same edit is one of these file lines, the first of its text.
    constexpr qint32 came_back = std::numeric_limits<qint32>::min();
    std::vector<qint32> leaving;
    for (qsizetype i = from.line; i <= to.line; ++i) {
        if (!((i == from.line && first_stays) || (i == to.line && last_stays)))
            leaving.push_back(lines_[i]);
    }
    // By text, the places in leaving of its file lines, last first.
    QHash<size_t, std::vector<size_t>> leaving_by_text;
    const auto take_leaving = [&](const QString &text) -> qint32 {
        if (leaving.empty() || text.isEmpty())
            return -1;
        if (leaving_by_text.isEmpty()) {
            for (size_t k = leaving.size(); k-- > 0;) {
                if (leaving[k] >= 0)
                    leaving_by_text[qHash(file_line_text(leaving[k]))].push_back(k);
            }
        }
        const auto found = leaving_by_text.find(qHash(text));
        if (found == leaving_by_text.end())
            return -1;
        std::vector<size_t> &places = found.value();
        // First a line that was in the script before the edit now undone: one
        // that edit took back from the lines that left goes back there, for
        // the undo of the edit that let it go.
        for (const bool taken_back_too : {false, true}) {
            for (size_t p = places.size(); p-- > 0;) {
                const qint32 id = leaving[places[p]];
                if (taken_back_.contains(id) != taken_back_too || file_line_text(id) != text)
                    continue;
                leaving[places[p]] = came_back;
                places.erase(places.begin() + static_cast<std::ptrdiff_t>(p));
                return id;
            }
        }
        return -1;
    };

    // A line put in: one that left, or one to encode anew. A redo takes
    // back what the edit redone took, else what its undo let go: also a
    // line that edit left as it was, such as a character typed over itself.
    const auto text_of = [this](qint32 id) { return file_line_text(id); };
    const auto put_in = [&](QString text, bool whole) -> qint32 {
        std::optional<TakenLines::Line> back;
        bool from_taken = false;
        // Of the two, the line that left last: the edit redone, undone last,
        // let go of the lines it had put in.
        if (edit == Edit::redone && undone_.latest(text, text_of) > (whole ? taken_.latest(text, text_of) : -1)) {
            back = undone_.take(text, text_of);
        } else if (edit == Edit::undone || whole) {
            back = taken_.take(text, text_of);
            from_taken = back && edit != Edit::undone;
        }
        if (!back && (edit == Edit::undone || whole)) {
            if (const qint32 id = take_leaving(text); id >= 0)
                back = TakenLines::Line{id};
        }
        if (back && back->id >= 0) {
            if (from_taken)
                ++taken_back_[back->id];
            return back->id;
        }
        return changed_line(std::move(text), back ? back->taken_back + (from_taken ? 1 : 0) : 0);
    };

    QList<qint32> entries;
    entries.reserve(parts.size());
    for (qsizetype i = 0; i <= last; ++i) {
        if (i == 0 && first_stays) {
            entries.append(first_entry);
            continue;
        }
        if (i == last && last_stays) {
            entries.append(last_entry);
            continue;
        }
        QString text = parts[i].toString();
        if (i == 0)
            text.prepend(head);
        if (i == last)
            text.append(tail);
        // Whole lines put in may be lines that left: by an undo, or pasted
        // after a cut. Typing into a line never makes it a file line.
        const bool whole = last > 0 && ((i > 0 && i < last) || (i == 0 && head.isEmpty()) || (i == last && tail.isEmpty()));
        entries.append(put_in(std::move(text), whole));
    }
    // Last first: lines of one text taken out together come back in their order.
    for (auto it = leaving.crbegin(); it != leaving.crend(); ++it) {
        if (*it != came_back)
            release(*it, edit);
    }

    lines_.replace(from.line, to.line - from.line + 1, std::span(entries.constData(), static_cast<size_t>(entries.size())));
}
