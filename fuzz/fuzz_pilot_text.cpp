// make_pilot_text on any bytes: the file's frame is exact and its checksum is
// the plain byte-wise sum, computed here without the word-at-a-time shortcut.
#include "fuzz/fuzz_check.h"
#include "script/script_format.h"
#include "tests/support/reference_checksum.h"
#include "tests/support/reference_pilot.h"

#include <cstdint>

namespace {

bool is_upper_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView text(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QByteArray file = make_pilot_text(text);

    const QByteArrayView head = "### PILOT START ### 3\r\n";
    const QByteArrayView tail = "### PILOT END ###\r\nCHCK_";
    // The clean-up returns the text unchanged, so the body is the text itself,
    // with CR LF after a last line left open.
    const bool closed = text.isEmpty() || text.endsWith('\r') || text.endsWith("\r\n");
    const QByteArray body = closed ? text.toByteArray() : text.toByteArray() + "\r\n";
    FUZZ_REQUIRE(file == reference_pilot_file(text));
    FUZZ_REQUIRE(file.size() == head.size() + body.size() + tail.size() + 4 + 2);
    FUZZ_REQUIRE(file.startsWith(head));
    FUZZ_REQUIRE(QByteArrayView(file).sliced(head.size(), body.size()) == body);
    FUZZ_REQUIRE(QByteArrayView(file).sliced(head.size() + body.size(), tail.size()) == tail);
    FUZZ_REQUIRE(file.endsWith("\r\n"));

    const QByteArrayView digits = QByteArrayView(file).sliced(file.size() - 6, 4);
    unsigned value = 0;
    for (char c : digits) {
        FUZZ_REQUIRE(is_upper_hex(c));
        value = value * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : c - 'A' + 10);
    }
    FUZZ_REQUIRE(value == reference_checksum(body));
    FUZZ_REQUIRE(script_checksum(body) == value);
    return 0;
}
