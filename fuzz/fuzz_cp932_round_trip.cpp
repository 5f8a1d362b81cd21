// CP932 decoding of any bytes and encoding of any UTF-16 text: nothing held
// back, every invalid byte counted, and valid text survives encode and decode.
#include "common/cp932.h"
#include "fuzz/fuzz_check.h"

#include <cstdint>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

bool is_trail(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// Where each character of the bytes begins: a lead byte with a trail byte is
// one character, any other byte one of its own.
QList<qsizetype> character_starts(QByteArrayView bytes)
{
    QList<qsizetype> starts;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        starts.append(i);
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (cp932::is_lead_byte(b) && i + 1 < bytes.size() && is_trail(static_cast<unsigned char>(bytes[i + 1])))
            ++i;
    }
    return starts;
}

QString without_carriers(const QString &text)
{
    QString kept;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (cp932::carried_byte(text, i) < 0)
            kept.append(text[i]);
    }
    return kept;
}

void check_decode(QByteArrayView bytes)
{
    const cp932::Decoded decoded = cp932::decode(bytes);
    const QList<qsizetype> starts = character_starts(bytes);

    // One UTF-16 unit per character, or one carrier per byte of a character
    // that is none: a lead byte at the end is not held back.
    qsizetype invalid = 0;
    qsizetype at = 0;
    for (qsizetype c = 0; c < starts.size(); ++c) {
        const qsizetype width = (c + 1 < starts.size() ? starts[c + 1] : bytes.size()) - starts[c];
        const auto b = static_cast<unsigned char>(bytes[starts[c]]);
        FUZZ_REQUIRE(at < decoded.text.size());
        if (cp932::carried_byte(decoded.text, at) >= 0) {
            for (qsizetype k = 0; k < width; ++k, ++at) {
                FUZZ_REQUIRE(at < decoded.text.size());
                FUZZ_REQUIRE(cp932::carried_byte(decoded.text, at) == static_cast<unsigned char>(bytes[starts[c] + k]));
            }
            invalid += width;
            continue;
        }
        const char16_t shown = decoded.text[at++].unicode();
        if (b < 0x80)
            FUZZ_REQUIRE(shown == b); // ASCII and controls are their own characters
        else if (b >= 0xA1 && b <= 0xDF)
            FUZZ_REQUIRE(shown == 0xFF61 + (b - 0xA1)); // half-width katakana
        else
            FUZZ_REQUIRE(width == 2); // 80, A0, FD-FF and a lone lead byte are carried
    }
    FUZZ_REQUIRE(at == decoded.text.size());
    FUZZ_REQUIRE(decoded.invalid_bytes == invalid);

    // Appending decodes the same, whatever stands before.
    QString appended = u"x"_s;
    FUZZ_REQUIRE(cp932::append_decoded(appended, bytes) == invalid);
    FUZZ_REQUIRE(appended.sliced(1) == decoded.text);

    // The text encodes back to the very bytes, the carriers as theirs; those
    // of valid characters may differ (ED 40 is written FA 5C) but read the same.
    const cp932::Encoded whole = cp932::encode(decoded.text);
    FUZZ_REQUIRE(whole.ok());
    FUZZ_REQUIRE(cp932::decode(whole.bytes).text == decoded.text);

    const QString valid = without_carriers(decoded.text);
    const cp932::Encoded encoded = cp932::encode(valid);
    FUZZ_REQUIRE(encoded.ok());
    const cp932::Decoded again = cp932::decode(encoded.bytes);
    FUZZ_REQUIRE(again.invalid_bytes == 0);
    FUZZ_REQUIRE(again.text == valid);
}

void check_encode(QStringView text)
{
    QByteArray out = QByteArrayLiteral("prefix");
    QList<qsizetype> unencodable;
    const bool ok = cp932::append_encoded(out, text, &unencodable);
    FUZZ_REQUIRE(ok == unencodable.isEmpty());
    if (ok) {
        // Carried bytes are written as they are, and may pair with what follows.
        if (cp932::has_carrier(text))
            return;
        const cp932::Decoded back = cp932::decode(QByteArrayView(out).sliced(6));
        FUZZ_REQUIRE(back.invalid_bytes == 0);
        FUZZ_REQUIRE(back.text == text);
        return;
    }
    FUZZ_REQUIRE(out == QByteArrayLiteral("prefix")); // nothing appended on failure

    // Each named character fails alone, and the text without them encodes.
    QString rest;
    qsizetype from = 0;
    qsizetype previous = -1;
    for (qsizetype at : unencodable) {
        FUZZ_REQUIRE(at > previous && at < text.size());
        const qsizetype width = text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2 : 1;
        FUZZ_REQUIRE(!cp932::encode(text.sliced(at, width)).ok());
        rest += text.sliced(from, at - from);
        from = at + width;
        previous = at;
    }
    rest += text.sliced(from);
    FUZZ_REQUIRE(cp932::encode(rest).ok());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    check_decode(bytes);

    // The same bytes read as UTF-16: any text, lone surrogates included.
    QString text(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
    std::memcpy(text.data(), data, size / 2 * 2);
    check_encode(text);
    return 0;
}
