/*
 * Keeps the line records in chunks, beside a table of each chunk's first line number and counts of
 * its labels and names. An edit enters through replace, which overwrites what it can in place and
 * leaves the rest to remove or insert. Those change the chunks, split or merge them and renumber
 * starts_. Between edits no chunk is empty, starts_ holds the sum of the sizes before each chunk,
 * and the counts agree with the lines; the searches rely on this.
 */
#include "checker/checked_lines.h"

#include <algorithm>
#include <iterator>

namespace {
// Lines a chunk holds after a split, and at most after a merge: an edit
// moves at most twice this many.
constexpr qsizetype chunk_lines = 1024;
} // namespace

// The line must lie in 0 to size() - 1; nothing is checked here.
const CheckedLine &CheckedLines::operator[](qsizetype line) const
{
    const qsizetype chunk = chunk_of(line);
    return chunks_[chunk].lines[line - starts_[chunk]];
}

qsizetype CheckedLines::chunk_of(qsizetype line) const
{
    return std::upper_bound(starts_.cbegin(), starts_.cend(), line) - starts_.cbegin() - 1;
}

void CheckedLines::count_in(Chunk &chunk, const CheckedLine &line)
{
    if (line.label() >= 0)
        ++chunk.labels[line.label()];
    chunk.names += line.is(CheckedLine::name) ? 1 : 0;
}

// Must run before the record is overwritten, and only for one that was counted in. A label that
// falls to 0 is erased because first_definition asks only whether it is there.
void CheckedLines::count_out(Chunk &chunk, const CheckedLine &line)
{
    if (line.label() >= 0) {
        const auto at = chunk.labels.find(line.label());
        if (--at.value() == 0)
            chunk.labels.erase(at);
    }
    chunk.names -= line.is(CheckedLine::name) ? 1 : 0;
}

void CheckedLines::replace(qsizetype first, qsizetype removed, const QList<CheckedLine> &fresh)
{
    first = std::clamp<qsizetype>(first, 0, size_);
    removed = std::clamp<qsizetype>(removed, 0, size_ - first);
    // A typed character replaces one line by one: nothing moves.
    const qsizetype kept = std::min(removed, fresh.size());
    // With 3 lines removed and 5 fresh ones, 3 are overwritten here and 2 inserted after them. The
    // range may cross chunks, so each line looks up its own.
    for (qsizetype i = 0; i < kept; ++i) {
        const qsizetype at = chunk_of(first + i);
        Chunk &chunk = chunks_[at];
        CheckedLine &line = chunk.lines[first + i - starts_[at]];
        count_out(chunk, line);
        line = fresh[i];
        count_in(chunk, line);
    }
    if (removed > kept)
        remove(first + kept, removed - kept);
    else if (fresh.size() > kept)
        insert(first + kept, fresh.constData() + kept, fresh.size() - kept);
}

void CheckedLines::remove(qsizetype first, qsizetype count)
{
    const qsizetype from = chunk_of(first);
    qsizetype chunk = from;
    qsizetype at = first - starts_[from];
    for (qsizetype left = count; left > 0; ++chunk, at = 0) {
        Chunk &here = chunks_[chunk];
        const qsizetype taken = std::min(left, here.lines.size() - at);
        // Starting over drops the counts with the lines, which spares counting each one out.
        if (taken == here.lines.size()) {
            here = Chunk{};
        } else {
            for (qsizetype i = at; i < at + taken; ++i)
                count_out(here, here.lines[i]);
            here.lines.remove(at, taken);
        }
        left -= taken;
    }
    // Only the first and the last chunk can keep lines; those between went whole.
    const auto end = chunks_.begin() + chunk;
    chunks_.erase(std::remove_if(chunks_.begin() + from, end, [](const Chunk &c) { return c.lines.isEmpty(); }), end);
    size_ -= count;
    number_from(from);
    // from may now lie past the last chunk, hence the limit. With no chunk left the index is -1,
    // and merge_around does nothing.
    merge_around(std::min<qsizetype>(from, static_cast<qsizetype>(chunks_.size()) - 1));
}

void CheckedLines::insert(qsizetype at, const CheckedLine *fresh, qsizetype count)
{
    if (chunks_.empty()) {
        chunks_.emplace_back();
        starts_.assign(1, 0);
    }
    const qsizetype chunk = at == size_ ? static_cast<qsizetype>(chunks_.size()) - 1 : chunk_of(at);
    Chunk &into = chunks_[chunk];
    const qsizetype offset = at - starts_[chunk];
    into.lines.insert(offset, count, CheckedLine{});
    std::copy(fresh, fresh + count, into.lines.begin() + offset);
    // A chunk grown past its size is split into pieces that count their
    // lines afresh: counted here too, a file's lines would be counted twice.
    if (into.lines.size() <= 2 * chunk_lines) {
        for (qsizetype i = 0; i < count; ++i)
            count_in(into, fresh[i]);
    }
    size_ += count;
    // into must not be used after this, since split may move the chunks. The numbering comes last
    // because it needs the final chunks and their sizes.
    split(chunk);
    number_from(chunk);
}

// A chunk of more than twice chunk_lines, whose counts are not kept, as
// pieces of chunk_lines that count theirs.
void CheckedLines::split(qsizetype chunk)
{
    const qsizetype size = chunks_[chunk].lines.size();
    if (size <= 2 * chunk_lines)
        return;
    const QList<CheckedLine> lines = std::move(chunks_[chunk].lines);
    // Rounded up: 2500 lines make three pieces, of 1024, 1024 and 452.
    std::vector<Chunk> pieces(static_cast<size_t>((size + chunk_lines - 1) / chunk_lines));
    for (size_t piece = 0; piece < pieces.size(); ++piece) {
        Chunk &to = pieces[piece];
        const qsizetype begin = static_cast<qsizetype>(piece) * chunk_lines;
        to.lines = lines.mid(begin, std::min(chunk_lines, size - begin));
        for (const CheckedLine &line : std::as_const(to.lines))
            count_in(to, line);
    }
    chunks_[chunk] = std::move(pieces.front());
    chunks_.insert(chunks_.begin() + chunk + 1, std::make_move_iterator(pieces.begin() + 1),
                   std::make_move_iterator(pieces.end()));
}

void CheckedLines::merge_around(qsizetype chunk)
{
    // Deletions would otherwise leave many small chunks.
    const auto merge_next = [this](qsizetype into) {
        if (into < 0 || into + 1 >= static_cast<qsizetype>(chunks_.size()))
            return false;
        Chunk &to = chunks_[into];
        const Chunk &from = chunks_[into + 1];
        // 600 and 400 lines are joined, 600 and 500 are not. The limit is half the size above
        // which split acts, so a merged chunk is not split again by the next small insertion.
        if (to.lines.size() + from.lines.size() > chunk_lines)
            return false;
        for (auto it = from.labels.cbegin(); it != from.labels.cend(); ++it)
            to.labels[it.key()] += it.value();
        to.names += from.names;
        to.lines.append(from.lines);
        chunks_.erase(chunks_.begin() + into + 1);
        return true;
    };
    // The next chunk is merged first, since that leaves this chunk's index valid. The second call
    // stands left of the || so that it runs either way.
    const bool merged = merge_next(chunk);
    if (merge_next(chunk - 1) || merged)
        number_from(chunk - 1);
}

// The entries before chunk must be right already, as each start is built on the one before it. A
// negative chunk counts as 0.
void CheckedLines::number_from(qsizetype chunk)
{
    starts_.resize(chunks_.size());
    for (auto i = static_cast<size_t>(std::max<qsizetype>(chunk, 0)); i < chunks_.size(); ++i)
        starts_[i] = i == 0 ? 0 : starts_[i - 1] + chunks_[i - 1].lines.size();
}

qsizetype CheckedLines::first_definition(qint32 label) const
{
    for (size_t chunk = 0; chunk < chunks_.size(); ++chunk) {
        // The counts rule out chunks without the label, so only the first chunk that defines it is
        // read line by line.
        if (!chunks_[chunk].labels.contains(label))
            continue;
        const QList<CheckedLine> &lines = chunks_[chunk].lines;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines[i].label() == label)
                return starts_[chunk] + i;
        }
    }
    return -1;
}

qsizetype CheckedLines::first_name_line() const
{
    for (size_t chunk = 0; chunk < chunks_.size(); ++chunk) {
        if (chunks_[chunk].names == 0)
            continue;
        const QList<CheckedLine> &lines = chunks_[chunk].lines;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines[i].is(CheckedLine::name))
                return starts_[chunk] + i;
        }
    }
    return -1;
}
