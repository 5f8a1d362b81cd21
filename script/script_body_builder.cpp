/*
 * Gathers a script's CP932 body in one growing buffer. Unchanged opening lines stay a view into
 * their file until another line or end_piece copies them in. start_line puts the CR LF before a
 * line rather than after it, so the last line stays open unless end_piece closes it.
 */
#include "script/script_body_builder.h"

#include "common/cp932.h"
#include "common/huge_pages.h"
#include "script/script_format.h"
#include "script/script_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>

// Does not move size_: the caller writes at the returned pointer and then advances size_ itself. A
// later resize may invalidate the pointer.
char *ScriptBodyBuilder::room(qsizetype size)
{
    if (bytes_.size() - size_ < size) {
        // Into the room asked for before where it is enough, else twice that.
        const qsizetype needed = size_ + size;
        // With capacity 100, size_ 90 and 20 more asked for, 110 are needed and the buffer grows
        // to 200.
        bytes_.resize(needed <= bytes_.capacity() ? bytes_.capacity() : std::max(needed, 2 * bytes_.capacity()));
    }
    return bytes_.data() + size_;
}

void ScriptBodyBuilder::append(QByteArrayView bytes)
{
    if (!bytes.isEmpty())
        std::memcpy(room(bytes.size()), bytes.data(), size_t(bytes.size()));
    size_ += bytes.size();
}

void ScriptBodyBuilder::take_in_file_lines()
{
    if (!keeps_file_)
        return;
    keeps_file_ = false;
    append(kept_);
    // Only after the copy: kept_ points into the bytes file_ holds.
    file_ = QByteArray();
    kept_ = {};
}

void ScriptBodyBuilder::start_line()
{
    take_in_file_lines();
    // The first line gets no break, and neither does the one after end_piece, which wrote it
    // already.
    if (lines_++ > 0 && !std::exchange(break_written_, false))
        append(script_format::line_break);
}

void ScriptBodyBuilder::reserve(qsizetype bytes)
{
    room(bytes);
    prefer_huge_pages(bytes_.data(), bytes_.capacity());
}

QByteArray ScriptBodyBuilder::take_bytes()
{
    if (keeps_file_)
        return kept_.toByteArray();
    bytes_.resize(size_);
    size_ = 0;
    return std::move(bytes_);
}

void ScriptBodyBuilder::keep_file_lines(const QByteArray &file, QByteArrayView within, qsizetype count)
{
    if (lines_ > 0 || count == 0) {
        add_kept_lines(within, count);
        return;
    }
    keeps_file_ = true;
    file_ = file; // shared, not copied: it keeps within valid
    kept_ = within;
    lines_ = count;
}

void ScriptBodyBuilder::add_kept_line(QByteArrayView original)
{
    start_line();
    append(original);
}

void ScriptBodyBuilder::add_kept_lines(QByteArrayView original, qsizetype count)
{
    if (count == 0)
        return;
    start_line();
    append(original);
    // start_line has counted the first of them.
    lines_ += count - 1;
}

QByteArrayView ScriptBodyBuilder::end_piece()
{
    take_in_file_lines();
    append(script_format::line_break);
    break_written_ = true;
    return view();
}

void ScriptBodyBuilder::start_piece()
{
    // lines_ and break_written_ stay, so line numbers run on across pieces.
    size_ = 0;
}

void ScriptBodyBuilder::add_edited_line(QStringView text)
{
    start_line();
    // A UTF-16 unit takes at most two bytes in CP932. size_ moves only on success, so whatever a
    // failed attempt wrote is overwritten.
    char *const to = room(2 * text.size());
    if (char *const end = cp932::encode_by_table(to, text)) {
        size_ += end - to;
        return;
    }
    add_through_codec(text);
}

void ScriptBodyBuilder::add_through_codec(QStringView text)
{
    // The codec appends to the bytes made: the room after them goes.
    const qsizetype from = size_;
    bytes_.resize(size_);
    QList<qsizetype> positions;
    const bool encoded = cp932::append_encoded(bytes_, text, &positions);
    size_ = bytes_.size();
    if (encoded) {
        // A carried byte that a typed character now follows can pair with it
        // and read back as another character: such a line is not stored.
        if (!cp932::has_carrier(text) || ReadScript::decode_line(QByteArrayView(bytes_).sliced(from)) == text)
            return;
        // Takes the line's bytes back out; its break and its place in lines_ remain, so later line
        // numbers still hold.
        bytes_.resize(from);
        size_ = from;
        for (qsizetype at = 0; at < text.size(); ++at) {
            if (cp932::carried_byte(text, at) >= 0)
                positions.append(at);
        }
    }
    UnstorableLine problem{lines_ - 1, {}, {}};
    qsizetype counted = 0;
    qsizetype column = 0;
    for (qsizetype at : positions) {
        // A pair of surrogates is one character.
        for (; counted < at; ++counted)
            column += text[counted].isLowSurrogate() && counted > 0 && text[counted - 1].isHighSurrogate() ? 0 : 1;
        const qsizetype width = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        const QStringView character = text.sliced(at, width);
        if (!problem.characters.contains(character)) {
            problem.characters.append(character);
            problem.columns.append(column);
        }
    }
    unstorable_.append(problem);
}
