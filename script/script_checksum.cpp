#include "script/script_checksum.h"

#include "common/cp932.h"

#include <bit>

#if defined(__x86_64__)
#include <immintrin.h>
#define PELMOMEN_CHECKSUM_X86 1
// Only the kernel itself is built for AVX2; the processor is asked at run time.
#define PELMOMEN_AVX2 __attribute__((target("avx2,popcnt")))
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

const unsigned char *unsigned_bytes(QByteArrayView body) { return reinterpret_cast<const unsigned char *>(body.data()); }

quint16 sum_portable(QByteArrayView body) { return static_cast<quint16>(sum_scalar(unsigned_bytes(body), body.size(), false)); }

#if defined(PELMOMEN_CHECKSUM_X86)

constexpr qsizetype block_size = 64;
constexpr qsizetype prefetch_distance = 1024;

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
    // Even places of the runs that start at one, odd places of the others.
    return runs_from_even ^ (runs & ~even_bits);
}

// The block's first run of lead-range bytes, when it starts at the first byte.
// A carry turns that run's leads into trails and its trails into leads, and
// touches no other run.
quint64 first_run(quint64 lead_range) { return lead_range & ~(lead_range + 1); }

// The sum once the blocks are counted: what they hold, and the scalar rule for
// the bytes after them.
quint16 total(quint64 all_bytes, quint64 lead_bytes, quint64 line_feeds, const unsigned char *rest, qsizetype rest_size,
              quint64 carry)
{
    return static_cast<quint16>(all_bytes + 255 * lead_bytes - '\n' * line_feeds + sum_scalar(rest, rest_size, carry != 0));
}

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

quint16 sum_sse2(QByteArrayView body)
{
    const unsigned char *bytes = unsigned_bytes(body);
    const qsizetype size = body.size();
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
    return total(sums[0][0] + sums[0][1], sums[1][0] + sums[1][1], line_feeds, bytes + i, size - i, carry);
}

PELMOMEN_AVX2 __m256i in_range(__m256i v, char low, char high)
{
    const __m256i offset = _mm256_sub_epi8(v, _mm256_set1_epi8(low));
    return _mm256_cmpeq_epi8(_mm256_min_epu8(offset, _mm256_set1_epi8(static_cast<char>(high - low))), offset);
}

// The lead bytes among v, as 0x80 bits. The quick test looks at the high
// half of each byte (8, 9, E or F) and so also takes 80 and FD-FF, bytes that
// real text rarely holds: a body with any of them is summed again exactly.
template <bool exact>
PELMOMEN_AVX2 __m256i lead_range(__m256i v)
{
    if constexpr (exact) {
        return _mm256_or_si256(in_range(v, char(0x81), char(0x9F)), in_range(v, char(0xE0), char(0xFC)));
    } else {
        const __m256i by_high_half = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, -128, -128, 0, 0, 0, 0, -128, -128,
                                                      0, 0, 0, 0, 0, 0, 0, 0, -128, -128, 0, 0, 0, 0, -128, -128);
        return _mm256_shuffle_epi8(by_high_half, _mm256_and_si256(_mm256_srli_epi16(v, 4), _mm256_set1_epi8(0x0F)));
    }
}

PELMOMEN_AVX2 quint64 bits_of(__m256i low, __m256i high)
{
    return quint32(_mm256_movemask_epi8(low)) | quint64(quint32(_mm256_movemask_epi8(high))) << 32;
}

// The bytes whose bits are set in bits, as masks of 0xFF bytes: byte k of a
// mask takes bit k of the byte k / 8 of bits, copied into every lane.
PELMOMEN_AVX2 void byte_masks(quint64 bits, __m256i &low, __m256i &high)
{
    const __m256i low_bytes = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1,
                                               2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3);
    const __m256i high_bytes = _mm256_setr_epi8(4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5,
                                                6, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7, 7, 7);
    const __m256i select = _mm256_set1_epi64x(static_cast<long long>(0x8040201008040201ULL));
    const __m256i spread = _mm256_set1_epi64x(static_cast<long long>(bits));
    low = _mm256_cmpeq_epi8(_mm256_and_si256(_mm256_shuffle_epi8(spread, low_bytes), select), select);
    high = _mm256_cmpeq_epi8(_mm256_and_si256(_mm256_shuffle_epi8(spread, high_bytes), select), select);
}

PELMOMEN_AVX2 quint64 lane_sum(__m256i v)
{
    const __m128i half = _mm_add_epi64(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
    return quint64(_mm_cvtsi128_si64(half)) + quint64(_mm_extract_epi64(half, 1));
}

// The same blocks as sum_sse2, in two 32-byte halves; false when the quick
// lead test met a byte it cannot judge.
template <bool exact>
PELMOMEN_AVX2 bool sum_avx2_blocks(const unsigned char *bytes, qsizetype size, quint16 &sum)
{
    const __m256i zero = _mm256_setzero_si256();
    __m256i all_bytes = zero;
    __m256i lead_bytes = zero;
    __m256i highest = zero;                         // unsigned
    __m256i lowest = _mm256_set1_epi8(0x7F);        // signed: 80 is the least
    quint64 line_feeds = 0;
    quint64 carry = 0;
    qsizetype i = 0;
    for (; i + block_size < size; i += block_size) {
        // The kernel computes too much a byte for the processor to look far
        // enough ahead on its own: ask for memory a kilobyte early.
        _mm_prefetch(reinterpret_cast<const char *>(bytes + i + prefetch_distance), _MM_HINT_T0);
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(bytes + i));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(bytes + i + 32));
        all_bytes = _mm256_add_epi64(all_bytes, _mm256_add_epi64(_mm256_sad_epu8(low, zero), _mm256_sad_epu8(high, zero)));
        if constexpr (!exact) {
            highest = _mm256_max_epu8(highest, _mm256_max_epu8(low, high));
            lowest = _mm256_min_epi8(lowest, _mm256_min_epi8(low, high));
        }
        const quint64 lead_bits = bits_of(lead_range<exact>(low), lead_range<exact>(high));
        const __m256i lf = _mm256_set1_epi8('\n');
        const quint64 lf_bits = bits_of(_mm256_cmpeq_epi8(low, lf), _mm256_cmpeq_epi8(high, lf));
        // The carry only flips the first run, so that its chain from block to
        // block stays short.
        const quint64 leads = starting_leads(lead_bits, 0) ^ (first_run(lead_bits) & (0 - carry));
        const quint64 trails = (leads << 1) | carry;
        line_feeds += quint64(_mm_popcnt_u64(lf_bits & ~trails));
        carry = leads >> 63;
        __m256i low_mask, high_mask;
        byte_masks(leads, low_mask, high_mask);
        const __m256i led = _mm256_add_epi64(_mm256_sad_epu8(_mm256_and_si256(low, low_mask), zero),
                                             _mm256_sad_epu8(_mm256_and_si256(high, high_mask), zero));
        lead_bytes = _mm256_add_epi64(lead_bytes, led);
    }
    if constexpr (!exact) {
        const __m256i unjudged = _mm256_or_si256(_mm256_cmpeq_epi8(_mm256_max_epu8(highest, _mm256_set1_epi8(char(0xFD))), highest),
                                                 _mm256_cmpeq_epi8(lowest, _mm256_set1_epi8(char(0x80))));
        if (_mm256_movemask_epi8(unjudged) != 0)
            return false;
    }
    sum = total(lane_sum(all_bytes), lane_sum(lead_bytes), line_feeds, bytes + i, size - i, carry);
    return true;
}

PELMOMEN_AVX2 quint16 sum_avx2(QByteArrayView body)
{
    const unsigned char *bytes = unsigned_bytes(body);
    quint16 sum = 0;
    if (!sum_avx2_blocks<false>(bytes, body.size(), sum))
        sum_avx2_blocks<true>(bytes, body.size(), sum);
    return sum;
}

#endif

} // namespace

QList<ChecksumKernel> checksum_kernels()
{
    QList<ChecksumKernel> kernels{{"portable", sum_portable}};
#if defined(PELMOMEN_CHECKSUM_X86)
    kernels.append({"sse2", sum_sse2});
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt"))
        kernels.append({"avx2", sum_avx2});
#endif
    return kernels;
}

quint16 script_checksum(QByteArrayView body)
{
    static const auto fastest = checksum_kernels().last().sum;
    return fastest(body);
}
