#include "script/script_body_builder.h"

#include "common/cp932.h"
#include "common/huge_pages.h"
#include "script/script_format.h"
#include "script/script_reader.h"

void ScriptBodyBuilder::take_in_file_lines()
{
    if (!keeps_file_)
        return;
    keeps_file_ = false;
    bytes_.append(kept_);
    file_ = QByteArray();
    kept_ = {};
}

void ScriptBodyBuilder::start_line()
{
    take_in_file_lines();
    if (lines_++ > 0)
        bytes_.append(script_format::line_break);
}

void ScriptBodyBuilder::reserve(qsizetype bytes)
{
    bytes_.reserve(bytes);
    prefer_huge_pages(bytes_.data(), bytes_.capacity());
}

QByteArray ScriptBodyBuilder::take_bytes()
{
    return keeps_file_ ? kept_.toByteArray() : std::move(bytes_);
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
    bytes_.append(original);
}

void ScriptBodyBuilder::add_kept_lines(QByteArrayView original, qsizetype count)
{
    if (count == 0)
        return;
    start_line();
    bytes_.append(original);
    lines_ += count - 1;
}

void ScriptBodyBuilder::add_edited_lines(std::span<const QStringView> lines)
{
    take_in_file_lines();
    const auto room_for = [](QStringView line) { return script_format::line_break.size() + 2 * line.size(); };
    qsizetype room = 0;
    for (const QStringView line : lines)
        room += room_for(line);
    qsizetype end = bytes_.size();
    bytes_.resize(end + room);
    for (const QStringView line : lines) {
        room -= room_for(line);
        char *to = bytes_.data() + end;
        if (lines_ > 0) {
            *to++ = '\r';
            *to++ = '\n';
        }
        if (char *const line_end = cp932::encode_by_table(to, line)) {
            ++lines_;
            end = line_end - bytes_.constData();
            continue;
        }
        bytes_.resize(end);
        add_edited_line(line);
        end = bytes_.size();
        bytes_.resize(end + room);
    }
    bytes_.resize(end);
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
