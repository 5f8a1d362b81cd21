/*
 * Collects a script's lines as CP932 bytes with a line break before each line but the first, so
 * the body ends without one. Kept lines go in as bytes, edited ones are encoded, and a line that
 * cannot be stored faithfully is recorded in unstorable_. lines_ both decides the breaks and
 * numbers those records, so it must stay in step with the lines added.
 */
#include "editor/script_body_builder.h"

#include "common/cp932.h"
#include "common/huge_pages.h"
#include "editor/script_format.h"
#include "editor/script_reader.h"

void ScriptBodyBuilder::start_line()
{
    if (lines_++ > 0)
        bytes_.append(script_format::line_break);
}

void ScriptBodyBuilder::reserve(qsizetype bytes)
{
    bytes_.reserve(bytes);
    // Comes after the reserve, which may move the buffer.
    prefer_huge_pages(bytes_.data(), bytes_.capacity());
}

void ScriptBodyBuilder::add_kept_line(QByteArrayView original)
{
    start_line();
    bytes_.append(original);
}

void ScriptBodyBuilder::add_kept_lines(QByteArrayView original, qsizetype count)
{
    if (count == 0)
        return;
    start_line();
    bytes_.append(original);
    // start_line counted the first line already: with lines_ at 5, three lines give 6, then 8.
    // count is trusted to match the breaks in original.
    lines_ += count - 1;
}

void ScriptBodyBuilder::add_edited_lines(QStringView joined, qsizetype count)
{
    if (count == 0)
        return;
    // Both are noted before start_line, so that undoing the attempt also takes back its break and
    // its count.
    const qsizetype from = bytes_.size();
    const qsizetype first = lines_;
    start_line();
    // A carried byte is checked, line by line, for pairing with what follows it.
    if (!cp932::has_carrier(joined) && cp932::append_encoded(bytes_, joined)) {
        lines_ += count - 1;
        return;
    }
    bytes_.resize(from);
    lines_ = first;
    for (const QStringView line : joined.tokenize(script_format::line_break_text))
        add_edited_line(line);
}

void ScriptBodyBuilder::add_edited_line(QStringView text)
{
    start_line();
    const qsizetype from = bytes_.size();
    QList<qsizetype> positions;
    if (cp932::append_encoded(bytes_, text, &positions)) {
        // A carried byte that a typed character now follows can pair with it
        // and read back as another character: such a line is not stored.
        if (!cp932::has_carrier(text) || ReadScript::decode_line(QByteArrayView(bytes_).sliced(from)) == text)
            return;
        bytes_.resize(from);
        // The comparison shows only that the line reads back differently, not where, so each
        // carried byte in it is named.
        for (qsizetype at = 0; at < text.size(); ++at) {
            if (cp932::carried_byte(text, at) >= 0)
                positions.append(at);
        }
    }
    UnstorableLine problem{lines_ - 1, {}, {}};
    qsizetype counted = 0;
    qsizetype column = 0;
    // counted and column run on from one position to the next, so positions must ascend. For a, a
    // surrogate pair and a bad character at index 3, the column is 2.
    for (qsizetype at : positions) {
        // A pair of surrogates is one character.
        for (; counted < at; ++counted)
            column += text[counted].isLowSurrogate() && counted > 0 && text[counted - 1].isHighSurrogate() ? 0 : 1;
        const qsizetype width = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        const QStringView character = text.sliced(at, width);
        // Later repeats are skipped, which keeps one column for each distinct character.
        if (!problem.characters.contains(character)) {
            problem.characters.append(character);
            problem.columns.append(column);
        }
    }
    unstorable_.append(problem);
}
