#include "common/cp932.h"

#include "common/cp932_encode_table.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cp932 {
namespace {

constexpr auto codec_name = "windows-31j";

constexpr auto stateless = QStringConverter::Flag::Stateless;

// One converter of each kind per thread: opening an ICU converter costs far
// more than converting a line. A converter that met an error keeps reporting
// it, and resetState() leaves it unusable, so it is made anew in its place;
// never moved, since the codec's error count is tied to its address.
template <class Converter>
Converter &reusable(std::optional<Converter> &slot)
{
    if (!slot || slot->hasError())
        slot.emplace(codec_name, stateless);
    return *slot;
}

QStringDecoder &decoder()
{
    thread_local std::optional<QStringDecoder> slot;
    return reusable(slot);
}

QStringEncoder &encoder()
{
    thread_local std::optional<QStringEncoder> slot;
    return reusable(slot);
}

// The codec's table swaps these three controls; the file's bytes are their own.
// byte 1A <-> codec U+001C, byte 1C <-> codec U+007F, byte 7F <-> codec U+001A.
char16_t from_codec_control(char16_t c)
{
    switch (c) {
    case 0x1C: return 0x1A;
    case 0x7F: return 0x1C;
    case 0x1A: return 0x7F;
    default: return c;
    }
}

char16_t to_codec_control(char16_t c)
{
    switch (c) {
    case 0x1A: return 0x1C;
    case 0x1C: return 0x7F;
    case 0x7F: return 0x1A;
    default: return c;
    }
}

bool is_swapped_control(char16_t c) { return c == 0x1A || c == 0x1C || c == 0x7F; }

bool has_swapped_control(QByteArrayView bytes)
{
    return bytes.contains('\x1A') || bytes.contains('\x1C') || bytes.contains('\x7F');
}

// Bytes and characters below 80 are their own codes in CP932 (the swapped
// controls included, once mended), so a line of them skips the codec, whose
// per-call cost is many times that of copying a short line.
bool is_ascii(QByteArrayView bytes)
{
    unsigned char any = 0;
    for (char b : bytes)
        any |= static_cast<unsigned char>(b);
    return any < 0x80;
}

// Where the first sixteen characters stand of which one may pass test: looked
// for without a branch a character, which the compiler turns into vector code.
// A whole saved script passes through here.
template <class Test>
qsizetype first_block_with(QStringView text, Test test)
{
    const QChar *const data = text.data();
    qsizetype i = 0;
    for (; i + 16 <= text.size(); i += 16) {
        unsigned any = 0;
        for (int k = 0; k < 16; ++k)
            any |= unsigned(test(data[i + k].unicode()));
        if (any != 0)
            break;
    }
    return i;
}

bool is_ascii(QStringView text)
{
    char16_t any = 0;
    for (QChar c : text)
        any |= c.unicode();
    return any < 0x80;
}

bool is_trail_byte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// The one character of the BMP that the codec writes as another's bytes: the
// private-use U+F86F becomes 87 82, which reads back as U+2116. Saved, it would
// silently change, so it counts as having no code.
constexpr QChar one_way_character(char16_t(0xF86F));

// Decodes into out from index `from`; false when the codec met an invalid byte.
bool decode_into(QString &out, qsizetype from, QByteArrayView bytes)
{
    QStringDecoder &d = decoder();
    out.resize(from + d.requiredSpace(bytes.size()));
    QChar *end = d.appendToBuffer(out.data() + from, bytes);
    out.resize(end - out.constData());
    return !d.hasError();
}

void mend_controls(QString &text, qsizetype from)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (is_swapped_control(c))
            text[i] = QChar(from_codec_control(c));
    }
}

// For a piece with invalid bytes. Bytes that cannot start a character, and a
// lead byte without its trail, are found by their structure and carried
// without asking the codec; runs of well-formed characters go to the codec
// whole, and only a run that holds an unassigned pair is taken apart.
qsizetype decode_run(QString &out, QByteArrayView run)
{
    const qsizetype from = out.size();
    if (decode_into(out, from, run)) {
        if (has_swapped_control(run))
            mend_controls(out, from);
        return 0;
    }
    out.resize(from);
    qsizetype invalid = 0;
    qsizetype i = 0;
    while (i < run.size()) {
        const qsizetype width = is_lead_byte(static_cast<unsigned char>(run[i])) ? 2 : 1;
        const qsizetype at = out.size();
        if (!decode_into(out, at, run.sliced(i, width)) || out.size() == at) {
            out.resize(at);
            for (qsizetype b = i; b < i + width; ++b)
                out.append(carrier_of(static_cast<unsigned char>(run[b])));
            invalid += width;
        } else {
            mend_controls(out, at);
        }
        i += width;
    }
    return invalid;
}

bool starts_nothing(unsigned char b) { return b == 0x80 || b == 0xA0 || b >= 0xFD; }

qsizetype decode_by_character(QString &out, QByteArrayView bytes)
{
    qsizetype invalid = 0;
    qsizetype run_start = 0;
    qsizetype i = 0;
    const auto flush_run = [&](qsizetype end) {
        if (end > run_start)
            invalid += decode_run(out, bytes.sliced(run_start, end - run_start));
    };
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const bool broken_lead =
            is_lead_byte(b) && (i + 1 >= bytes.size() || !is_trail_byte(static_cast<unsigned char>(bytes[i + 1])));
        if (starts_nothing(b) || broken_lead) {
            flush_run(i);
            out.append(carrier_of(b));
            ++invalid;
            run_start = ++i;
        } else {
            i += is_lead_byte(b) ? 2 : 1;
        }
    }
    flush_run(bytes.size());
    return invalid;
}

} // namespace

bool available()
{
    return QStringDecoder(codec_name).isValid() && QStringEncoder(codec_name).isValid();
}

bool is_lead_byte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

qsizetype append_decoded(QString &out, QByteArrayView bytes)
{
    if (is_ascii(bytes)) {
        out.append(QLatin1StringView(bytes.data(), bytes.size()));
        return 0;
    }
    const qsizetype from = out.size();
    if (!decode_into(out, from, bytes)) {
        out.resize(from);
        return decode_by_character(out, bytes);
    }
    if (has_swapped_control(bytes))
        mend_controls(out, from);
    return 0;
}

namespace {

bool append_encoded_characters(QByteArray &out, QStringView text, QList<qsizetype> *unencodable)
{
    if (is_ascii(text)) {
        const qsizetype from = out.size();
        out.resize(from + text.size());
        char *to = out.data() + from;
        for (QChar c : text)
            *to++ = static_cast<char>(c.unicode());
        return true;
    }
    QString codec_text;
    QStringView input = text;
    for (qsizetype i = first_block_with(text, is_swapped_control); i < text.size(); ++i) {
        if (is_swapped_control(text[i].unicode())) {
            codec_text = text.toString();
            for (QChar &d : codec_text)
                d = QChar(to_codec_control(d.unicode()));
            input = codec_text;
            break;
        }
    }

    const qsizetype from = out.size();
    QStringEncoder &e = encoder();
    out.resize(from + e.requiredSpace(input.size()));
    char *end = e.appendToBuffer(out.data() + from, input);
    out.resize(end - out.constData());
    if (!e.hasError() && !input.contains(one_way_character))
        return true;
    out.resize(from);

    if (unencodable) {
        const qsizetype found_before = unencodable->size();
        qsizetype i = 0;
        while (i < input.size()) {
            const qsizetype width =
                (input[i].isHighSurrogate() && i + 1 < input.size() && input[i + 1].isLowSurrogate()) ? 2 : 1;
            QByteArray scratch;
            QStringEncoder &one = encoder();
            scratch.resize(one.requiredSpace(width));
            (void)one.appendToBuffer(scratch.data(), input.sliced(i, width));
            if (one.hasError() || input[i] == one_way_character)
                unencodable->append(i);
            i += width;
        }
        if (unencodable->size() == found_before)
            unencodable->append(0); // the codec refused without naming a character
    }
    return false;
}

} // namespace

int carried_byte(QStringView text, qsizetype at)
{
    const char16_t c = text[at].unicode();
    if (c < carrier_base || c > carrier_base + 0xFF || (at > 0 && text[at - 1].isHighSurrogate()))
        return -1;
    return c - carrier_base;
}

bool has_carrier(QStringView text)
{
    // A save asks it of every changed line.
    const auto in_carriers_block = [](char16_t c) { return (c & 0xFF00) == carrier_base; };
    for (qsizetype i = first_block_with(text, in_carriers_block); i < text.size(); ++i) {
        if (in_carriers_block(text[i].unicode()) && carried_byte(text, i) >= 0)
            return true;
    }
    return false;
}

QString without_carriers(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (carried_byte(text, i) >= 0)
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

bool append_encoded(QByteArray &out, QStringView text, QList<qsizetype> *unencodable)
{
    if (!has_carrier(text))
        return append_encoded_characters(out, text, unencodable);
    // The pieces between carriers go to the codec, the carriers as their bytes.
    const qsizetype from = out.size();
    bool ok = true;
    qsizetype start = 0;
    const auto piece = [&](qsizetype end) {
        QList<qsizetype> found;
        if (!append_encoded_characters(out, text.sliced(start, end - start), unencodable ? &found : nullptr)) {
            ok = false;
            for (qsizetype at : found)
                unencodable->append(start + at);
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int byte = carried_byte(text, i);
        if (byte < 0)
            continue;
        piece(i);
        out.append(char(byte));
        start = i + 1;
    }
    piece(text.size());
    if (!ok)
        out.resize(from);
    return ok;
}

namespace {

char *encode_by_table(char *to, const char16_t *from, const char16_t *end, const Cp932EncodeTable &table)
{
    for (; from < end; ++from) {
        const char16_t c = *from;
        if (c < 0x80) {
            *to++ = static_cast<char>(c);
            continue;
        }
        const quint16 code = table.code(c);
        if (code == Cp932EncodeTable::no_code)
            return nullptr;
        if (code > 0xFF)
            *to++ = static_cast<char>(code >> 8);
        *to++ = static_cast<char>(code & 0xFF);
    }
    return to;
}

} // namespace

char *encode_by_table(char *to, QStringView text)
{
    const Cp932EncodeTable &table = Cp932EncodeTable::instance();
    const char16_t *from = text.utf16();
    const char16_t *const end = from + text.size();
#if defined(__SSE2__)
    // Eight characters at a time where all are below 80, as most of a script's are.
    for (; end - from >= 8; from += 8) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from));
        const __m128i high = _mm_and_si128(chars, _mm_set1_epi16(static_cast<short>(0xFF80)));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) == 0xFFFF) {
            _mm_storel_epi64(reinterpret_cast<__m128i *>(to), _mm_packus_epi16(chars, chars));
            to += 8;
        } else if (!(to = encode_by_table(to, from, from + 8, table))) {
            return nullptr;
        }
    }
#endif
    return encode_by_table(to, from, end, table);
}

QByteArray codec_bytes(QStringView text)
{
    QStringEncoder encoder(codec_name, stateless);
    return encoder.encode(text);
}

Decoded decode(QByteArrayView bytes)
{
    Decoded result;
    result.invalid_bytes = append_decoded(result.text, bytes);
    return result;
}

Encoded encode(QStringView text)
{
    Encoded result;
    append_encoded(result.bytes, text, &result.unencodable);
    return result;
}

} // namespace cp932
