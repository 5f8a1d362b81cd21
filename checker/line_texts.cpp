#include "checker/line_texts.h"

#include "common/cp932.h"

#include <algorithm>

namespace {

bool is_ascii_digit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The value of a run of digits, held at most one past limit.
int capped_value(QStringView digits, int limit)
{
    int value = 0;
    for (QChar c : digits) {
        value = value * 10 + (c.unicode() - u'0');
        if (value > limit)
            return limit + 1;
    }
    return value;
}

int character_width(char16_t c)
{
    // A byte carried as read (an invalid one, or an LF inside the line) is one byte.
    const bool single_byte = c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F) || (c >= cp932::carrier_base && c <= cp932::carrier_base + 0xFF);
    return single_byte ? 1 : 2;
}

} // namespace

bool is_seconds(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (!is_ascii_digit(c))
            return false;
    }
    return capped_value(text, max_seconds) <= max_seconds;
}

// A "\" followed by digits takes the whole run of digits as its code, as a
// reader of the line does: "\2556" is the code 2556, not "\255" and a 6.
// Otherwise every digit after a code would be allowed and the limit would
// never be met.
QList<LineSpan> bad_escapes(QStringView line, LineSpan string)
{
    QList<LineSpan> bad;
    const qsizetype end = string.position + string.length;
    for (qsizetype i = string.position; i < end; ++i) {
        if (line[i] != u'\\')
            continue;
        if (i + 1 >= end) {
            bad.append({i, 1});
            continue;
        }
        const QChar next = line[i + 1];
        if (next == u'n' || next == u'r' || next == u'm' || next == u'\\') {
            ++i;
            continue;
        }
        if (!is_ascii_digit(next)) {
            bad.append({i, next.isHighSurrogate() && i + 2 < end ? 3 : 2});
            continue;
        }
        qsizetype digits_end = i + 1;
        while (digits_end < end && is_ascii_digit(line[digits_end]))
            ++digits_end;
        if (capped_value(line.sliced(i + 1, digits_end - i - 1), max_control_code) > max_control_code)
            bad.append({i, digits_end - i});
        i = digits_end - 1;
    }
    return bad;
}

namespace {

struct NameMeasure {
    qsizetype width = 0;
    qsizetype overflow = -1; // the first character past max_name_bytes
};

// A surrogate pair counts as the one character it is.
NameMeasure measure_name(QStringView name)
{
    NameMeasure measure;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i].isLowSurrogate() && i > 0 && name[i - 1].isHighSurrogate())
            continue;
        measure.width += character_width(name[i].unicode());
        if (measure.overflow < 0 && measure.width > max_name_bytes)
            measure.overflow = i;
    }
    return measure;
}

} // namespace

qsizetype name_width(QStringView name)
{
    return measure_name(name).width;
}

qsizetype name_overflow(QStringView name)
{
    return measure_name(name).overflow;
}

QList<LineSpan> carried_bytes(QStringView line)
{
    QList<LineSpan> carried;
    if (!cp932::has_carrier(line))
        return carried;
    for (qsizetype at = 0; at < line.size(); ++at) {
        const int byte = cp932::carried_byte(line, at);
        if (byte >= 0 && byte != '\n')
            carried.append({at, 1});
    }
    return carried;
}

QList<LineSpan> unstorable_characters(QStringView line)
{
    QList<LineSpan> bad;
    bool ascii = true;
    for (QChar c : line)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        return bad;
    const cp932::Encoded encoded = cp932::encode(line);
    for (qsizetype at : encoded.unencodable) {
        const QChar c = line[at];
        if (c.isLowSurrogate() && at > 0 && line[at - 1].isHighSurrogate())
            continue;
        bad.append({at, c.isHighSurrogate() && at + 1 < line.size() && line[at + 1].isLowSurrogate() ? 2 : 1});
    }
    // Invalid bytes as read are saved as they were, but are no characters.
    bad.append(carried_bytes(line));
    std::sort(bad.begin(), bad.end(), [](const LineSpan &a, const LineSpan &b) { return a.position < b.position; });
    return bad;
}
