#include "editor/script_format.h"

#include "common/cp932.h"
#include "common/text_cleanup.h"

#include <bit>
#include <cstring>

namespace {

constexpr quint64 repeat(quint8 byte) { return 0x0101010101010101ULL * byte; }

// Sum of eight bytes that are all below 0x80, LF bytes left out.
quint32 sum_ascii_word(quint64 word)
{
    const quint64 pairs = (word & 0x00FF00FF00FF00FFULL) + ((word >> 8) & 0x00FF00FF00FF00FFULL);
    const auto sum = static_cast<quint32>((pairs * 0x0001000100010001ULL) >> 48);
    // A byte of word ^ LF is zero exactly where word holds an LF; with the high
    // bits clear, adding 0x7F sets a byte's high bit exactly when it is not zero.
    const quint64 flipped = word ^ repeat('\n');
    const quint64 nonzero = (flipped + repeat(0x7F)) & repeat(0x80);
    const auto line_feeds = static_cast<quint32>(8 - std::popcount(nonzero));
    return sum - line_feeds * '\n';
}

} // namespace

quint16 script_checksum(QByteArrayView body)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(body.data());
    const qsizetype size = body.size();
    quint32 sum = 0;
    qsizetype i = 0;
    while (i < size) {
        // Eight plain ASCII bytes at a time: the common case of a script.
        if (i + 8 <= size) {
            quint64 word;
            std::memcpy(&word, bytes + i, sizeof word);
            if ((word & repeat(0x80)) == 0) {
                sum += sum_ascii_word(word);
                i += 8;
                continue;
            }
        }
        const unsigned char b = bytes[i];
        if (cp932::is_lead_byte(b) && i + 1 < size) {
            sum += b * 256u + bytes[i + 1];
            i += 2;
        } else {
            if (b != '\n')
                sum += b;
            i += 1;
        }
    }
    return static_cast<quint16>(sum);
}

QByteArray make_pilot_text(QByteArrayView editor_text)
{
    using namespace script_format;
    const QByteArrayView body = clean_up(editor_text);
    const quint16 sum = script_checksum(body);
    const QByteArray digits = clean_up((QByteArrayLiteral("0000") + QByteArray::number(sum, 16).toUpper()).right(4));

    QByteArray content;
    content.reserve(start_marker.size() + body.size() + end_marker.size() + checksum_prefix.size() + 4 + 3 * line_break.size());
    content.append(start_marker).append(line_break);
    content.append(body);
    content.append(end_marker).append(line_break);
    content.append(checksum_prefix).append(digits).append(line_break);
    return content;
}
