// make_pilot_text on any bytes: the file's frame is exact and its checksum is
// the plain byte-wise sum, computed here without the word-at-a-time shortcut.
#include "editor/script_format.h"
#include "fuzz/fuzz_check.h"

#include <cstdint>

namespace {

// A lead byte takes the byte after it as its second byte, whatever it is; a lead
// byte at the very end counts alone. LF counts nothing when it stands alone.
quint16 reference_sum(QByteArrayView body)
{
    unsigned sum = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const auto b = static_cast<unsigned char>(body[i]);
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        if (lead && i + 1 < body.size()) {
            sum += b * 256u + static_cast<unsigned char>(body[++i]);
        } else if (b != '\n') {
            sum += b;
        }
    }
    return static_cast<quint16>(sum % 65536);
}

bool is_upper_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView text(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QByteArray file = make_pilot_text(text);

    const QByteArrayView head = "### PILOT START ### 3\r\n";
    const QByteArrayView tail = "### PILOT END ###\r\nCHCK_";
    // The clean-up returns the text unchanged, so the body is the text itself.
    FUZZ_REQUIRE(file.size() == head.size() + text.size() + tail.size() + 4 + 2);
    FUZZ_REQUIRE(file.startsWith(head));
    FUZZ_REQUIRE(QByteArrayView(file).sliced(head.size(), text.size()) == text);
    FUZZ_REQUIRE(QByteArrayView(file).sliced(head.size() + text.size(), tail.size()) == tail);
    FUZZ_REQUIRE(file.endsWith("\r\n"));

    const QByteArrayView digits = QByteArrayView(file).sliced(file.size() - 6, 4);
    unsigned value = 0;
    for (char c : digits) {
        FUZZ_REQUIRE(is_upper_hex(c));
        value = value * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : c - 'A' + 10);
    }
    FUZZ_REQUIRE(value == reference_sum(text));
    FUZZ_REQUIRE(script_checksum(text) == value);
    return 0;
}
