#include "editor/script_format.h"

#include "common/cp932.h"
#include "common/text_cleanup.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The sum is that of every byte, plus 255 times each lead byte that starts a
// character (lead * 256 + trail = lead + trail + 255 * lead), less each LF
// that starts one. A lead that is the last byte counts as a single byte.

// The scalar rule, for what the blocks leave; trail_first when the first byte
// is the trail of a lead before it.
quint32 sum_scalar(const unsigned char *bytes, qsizetype size, bool trail_first)
{
    quint32 sum = 0;
    qsizetype i = 0;
    if (trail_first && size > 0) {
        sum += bytes[0];
        i = 1;
    }
    while (i < size) {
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
    return sum;
}

#if defined(__SSE2__)

constexpr qsizetype block_size = 64;

__m128i in_range(__m128i v, char low, char high)
{
    const __m128i offset = _mm_sub_epi8(v, _mm_set1_epi8(low));
    return _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(static_cast<char>(high - low))), offset);
}

// The bytes whose bits are set in bits, as a mask of 0xFF bytes.
__m128i byte_mask(quint16 bits)
{
    const __m128i select = _mm_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
    const __m128i spread = _mm_unpacklo_epi64(_mm_set1_epi8(static_cast<char>(bits)), _mm_set1_epi8(static_cast<char>(bits >> 8)));
    return _mm_cmpeq_epi8(_mm_and_si128(spread, select), select);
}

// Which lead-range bytes of a block start a character. A run of lead-range
// bytes always starts a character (what precedes it is a single byte or a
// trail), and within it leads and trails alternate; carry_in marks the
// block's first byte as the trail of the previous block's last lead.
quint64 starting_leads(quint64 lead_range, quint64 carry_in)
{
    constexpr quint64 even_bits = 0x5555555555555555ULL;
    const quint64 runs = lead_range & ~carry_in;
    const quint64 run_starts = runs & ~(runs << 1);
    // Adding a run's start bit carries through the run and clears it.
    const quint64 runs_from_even = runs & ~(runs + (run_starts & even_bits));
    const quint64 runs_from_odd = runs & ~runs_from_even;
    return (runs_from_even & even_bits) | (runs_from_odd & ~even_bits);
}

quint16 checksum(const unsigned char *bytes, qsizetype size)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i all_bytes = zero;
    __m128i lead_bytes = zero;
    quint64 line_feeds = 0;
    quint64 carry = 0;
    qsizetype i = 0;
    // Only blocks with a byte after them: a lead at the very end is the scalar rule's.
    for (; i + block_size < size; i += block_size) {
        __m128i v[4];
        quint64 lead_range = 0, lf = 0;
        for (int k = 0; k < 4; ++k) {
            v[k] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + i + 16 * k));
            all_bytes = _mm_add_epi64(all_bytes, _mm_sad_epu8(v[k], zero));
            const __m128i lead = _mm_or_si128(in_range(v[k], char(0x81), char(0x9F)), in_range(v[k], char(0xE0), char(0xFC)));
            lead_range |= quint64(quint16(_mm_movemask_epi8(lead))) << (16 * k);
            lf |= quint64(quint16(_mm_movemask_epi8(_mm_cmpeq_epi8(v[k], _mm_set1_epi8('\n'))))) << (16 * k);
        }
        const quint64 leads = starting_leads(lead_range, carry);
        const quint64 trails = (leads << 1) | carry;
        line_feeds += std::popcount(lf & ~trails);
        carry = leads >> 63;
        if (leads == 0)
            continue;
        for (int k = 0; k < 4; ++k)
            lead_bytes = _mm_add_epi64(lead_bytes, _mm_sad_epu8(_mm_and_si128(v[k], byte_mask(quint16(leads >> (16 * k)))), zero));
    }
    alignas(16) quint64 sums[2][2];
    _mm_store_si128(reinterpret_cast<__m128i *>(sums[0]), all_bytes);
    _mm_store_si128(reinterpret_cast<__m128i *>(sums[1]), lead_bytes);
    const quint64 sum = sums[0][0] + sums[0][1] + 255 * (sums[1][0] + sums[1][1]) - '\n' * line_feeds
                        + sum_scalar(bytes + i, size - i, carry != 0);
    return static_cast<quint16>(sum);
}

#else

quint16 checksum(const unsigned char *bytes, qsizetype size) { return static_cast<quint16>(sum_scalar(bytes, size, false)); }

#endif

} // namespace

quint16 script_checksum(QByteArrayView body)
{
    return checksum(reinterpret_cast<const unsigned char *>(body.data()), body.size());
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
