// Reading a script file from any bytes, then saving and reading again: the kept
// lines come back byte for byte, and the text is the same.
#include "fuzz/fuzz_check.h"
#include "script/script_body_builder.h"
#include "script/script_format.h"
#include "script/script_reader.h"

#include <QList>

#include <cstdint>

namespace {

// The reading rules, written plainly: lines end at CR (an LF right after it
// belongs to the break); empty lines, marker lines and CHCK_ lines are dropped.
QList<QByteArray> reference_lines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    QByteArray line;
    const auto finish = [&] {
        const bool dropped = line.isEmpty() || line == "### PILOT START ### 3" || line == "### PILOT END ###"
            || line.startsWith("CHCK_");
        if (!dropped)
            lines.append(line);
        line.clear();
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r') {
            line.append(bytes[i]);
            continue;
        }
        finish();
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
    }
    finish();
    return lines;
}

// The body the editor saves for a file opened and left untouched: every line
// kept, then the empty block that follows the last line break.
QByteArray untouched_body(const ReadScript &script)
{
    ScriptBodyBuilder builder;
    for (qsizetype i = 0; i < script.lines.size(); ++i)
        builder.add_kept_line(script.line_bytes(i));
    if (!script.lines.isEmpty())
        builder.add_edited_line(u"");
    FUZZ_REQUIRE(builder.unstorable().isEmpty());
    return builder.take_bytes();
}

// Every line encoded anew as shown, its carried bytes and lone LFs as they
// were: all can be stored, and they read back as the same text.
void check_retyped(const ReadScript &script)
{
    ScriptBodyBuilder builder;
    for (qsizetype i = 0; i < script.lines.size(); ++i)
        builder.add_edited_line(script.line_text(i));
    FUZZ_REQUIRE(builder.unstorable().isEmpty());

    builder.add_edited_line(u"");
    const ReadScript again = parse_script(make_pilot_text(builder.bytes()));
    FUZZ_REQUIRE(again.lines.size() == script.lines.size());
    FUZZ_REQUIRE(again.text() == script.text());
    FUZZ_REQUIRE(again.invalid_bytes == script.invalid_bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const ReadScript first = parse_script(input);

    const QList<QByteArray> expected = reference_lines(input);
    FUZZ_REQUIRE(first.lines.size() == expected.size());
    QString shown;
    for (qsizetype i = 0; i < first.lines.size(); ++i) {
        FUZZ_REQUIRE(first.line_bytes(i) == expected[i]);
        shown += first.line_text(i) + u'\n';
    }
    // One '\n' a line: an LF inside a line must not show as a line break.
    FUZZ_REQUIRE(first.text() == shown);
    FUZZ_REQUIRE(first.text().count(u'\n') == first.lines.size());
    FUZZ_REQUIRE((first.invalid_bytes > 0) == (first.first_invalid_line >= 0));

    const QByteArray body = untouched_body(first);
    FUZZ_REQUIRE(body == first.editor_bytes());
    const QByteArray written = make_pilot_text(body);
    const ReadScript second = parse_script(written);
    FUZZ_REQUIRE(second.text() == first.text());
    FUZZ_REQUIRE(second.lines.size() == first.lines.size());
    for (qsizetype i = 0; i < first.lines.size(); ++i)
        FUZZ_REQUIRE(second.line_bytes(i) == first.line_bytes(i));
    FUZZ_REQUIRE(second.invalid_bytes == first.invalid_bytes);
    FUZZ_REQUIRE(second.first_invalid_line == first.first_invalid_line);

    check_retyped(first);
    return 0;
}
