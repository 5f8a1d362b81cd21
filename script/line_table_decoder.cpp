#include "script/line_table_decoder.h"

#include "common/cp932.h"
#include "script/script_reader.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool is_lead(unsigned char b) { return unsigned(b - 0x81) <= 0x9F - 0x81 || unsigned(b - 0xE0) <= 0xFC - 0xE0; }

int lead_index(unsigned char lead) { return lead < 0xE0 ? lead - 0x81 : lead - 0xE0 + 31; }

// Whether a save writes character c as exactly bytes: through the table it
// encodes by, or the codec where the table leaves it.
bool written_back_as(char16_t c, QByteArrayView bytes)
{
    if (c == Cp932Table::no_character)
        return false;
    char encoded[4];
    const QChar shown(c);
    if (const char *end = cp932::encode_by_table(encoded, QStringView(&shown, 1)))
        return QByteArrayView(encoded, end - encoded) == bytes;
    QByteArray by_codec;
    return cp932::append_encoded(by_codec, QStringView(&shown, 1)) && by_codec == bytes;
}

} // namespace

LineTableDecoder::LineTableDecoder(WrittenBack written_back) : table_(Cp932Table::instance())
{
    for (int byte = 0; byte < 256; ++byte)
        single_[std::size_t(byte)] = table_.single(static_cast<unsigned char>(byte));
    // Inside a line an LF is no line break.
    single_['\n'] = lone_line_feed;
    for (int byte = 0x20; byte < 0x7F; ++byte)
        printable_is_ascii_ = printable_is_ascii_ && single_[std::size_t(byte)] == byte;
    pair_written_back_.resize(60 * 256);
    if (written_back == WrittenBack::not_told)
        return; // every entry false
    for (int byte = 0; byte < 256; ++byte) {
        const char b = static_cast<char>(byte);
        single_written_back_[std::size_t(byte)] =
            byte != 0 && byte != '\n' && written_back_as(single_[std::size_t(byte)], QByteArrayView(&b, 1));
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!is_lead(static_cast<unsigned char>(lead)))
            continue;
        for (int trail = 0; trail < 256; ++trail) {
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const char16_t c = table_.pair(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
            pair_written_back_[std::size_t(lead_index(static_cast<unsigned char>(lead)) * 256 + trail)] =
                written_back_as(c, QByteArrayView(pair, 2));
        }
    }
}

bool LineTableDecoder::decode(QByteArrayView line, const char *buffer_end, QChar *&out, bool &written_back) const
{
    bool same = true;
    const auto *at = reinterpret_cast<const unsigned char *>(line.data());
    const auto *const end = at + line.size();
    const auto *const loadable_end = reinterpret_cast<const unsigned char *>(buffer_end);
    QChar *to = out;
    while (at < end) {
#if defined(__SSE2__)
        // Printable ASCII is its own character: sixteen bytes are widened at
        // once, and as many kept as are printable and in the line.
        if (printable_is_ascii_ && loadable_end - at >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
            const __m128i printable = _mm_cmpgt_epi8(_mm_add_epi8(v, _mm_set1_epi8(1)), _mm_set1_epi8(0x20));
            const auto run = std::min<qsizetype>(std::countr_one(unsigned(_mm_movemask_epi8(printable))), end - at);
            if (run > 0) {
                _mm_storeu_si128(reinterpret_cast<__m128i *>(to), _mm_unpacklo_epi8(v, _mm_setzero_si128()));
                _mm_storeu_si128(reinterpret_cast<__m128i *>(to + 8), _mm_unpackhi_epi8(v, _mm_setzero_si128()));
                at += run;
                to += run;
                continue;
            }
        }
#endif
        // Then the characters up to the next printable byte, one by one.
        do {
            const unsigned char b = *at;
            char16_t c;
            if (is_lead(b)) {
                if (end - at < 2)
                    return false;
                c = table_.pair(b, at[1]);
                same = same && pair_written_back_[std::size_t(lead_index(b) * 256 + at[1])];
                at += 2;
            } else {
                c = single_[b];
                same = same && single_written_back_[b];
                ++at;
            }
            if (c == Cp932Table::no_character)
                return false;
            *to++ = QChar(c);
        } while (at < end && (*at >= 0x7F || *at < 0x20));
    }
    out = to;
    written_back = same;
    return true;
}
