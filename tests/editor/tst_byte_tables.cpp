#include "common/cp932.h"
#include "editor/ui/script_text_edit.h"
#include "script/script_format.h"
#include "script/script_reader.h"
#include "tests/support/loud_failure.h"

#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Every single byte, then every lead byte with every second byte, each on a
// line of its own between guards, so a swallowed or split byte shows.
QByteArray every_sequence()
{
    QByteArray file;
    const auto line = [&file](QByteArrayView bytes) {
        file.append("<").append(bytes).append(">\r\n");
    };
    for (int b = 0; b < 256; ++b) {
        if (b == '\r')
            continue; // a CR always ends a line
        const char one = char(b);
        line(QByteArrayView(&one, 1));
    }
    for (int lead = 0; lead < 256; ++lead) {
        if (!cp932::is_lead_byte(static_cast<unsigned char>(lead)))
            continue;
        for (int trail = 0; trail < 256; ++trail) {
            if (trail == '\r')
                continue;
            const char pair[2] = {char(lead), char(trail)};
            line(QByteArrayView(pair, 2));
        }
    }
    return file;
}

} // namespace

// Exhaustive tables: no byte sequence is lost on its way through the editor,
// and every CP932 character is summed by its code.
class tst_byte_tables : public QObject {
    Q_OBJECT
private slots:
    void init() { fail_on_warnings(); }
    void every_byte_sequence_is_saved_as_it_was_read();
    void every_character_is_summed_by_its_code();
};

void tst_byte_tables::every_byte_sequence_is_saved_as_it_was_read()
{
    const QByteArray file = every_sequence();
    ReadScript script = parse_script(file);
    QCOMPARE(script.editor_bytes(), file);

    ScriptTextEdit box;
    box.load(std::move(script));
    const ScriptBodyBuilder body = box.body();
    QVERIFY(body.unstorable().isEmpty());
    QCOMPARE(body.bytes(), file);
    QCOMPARE(parse_script(make_pilot_text(body.bytes())).editor_bytes(), file);
}

void tst_byte_tables::every_character_is_summed_by_its_code()
{
    qsizetype characters = 0;
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        if (c == '\n' || (c >= 0xD800 && c <= 0xDFFF))
            continue;
        const QChar character(static_cast<char16_t>(c));
        const cp932::Encoded encoded = cp932::encode(QStringView(&character, 1));
        if (!encoded.ok())
            continue;
        ++characters;
        const QByteArray &bytes = encoded.bytes;
        const quint16 code = bytes.size() == 2 ? quint16(quint8(bytes[0]) * 256 + quint8(bytes[1])) : quint8(bytes[0]);
        QCOMPARE(bytes.size() == 2, cp932::is_lead_byte(quint8(bytes[0])));
        QCOMPARE(script_checksum(bytes), code);
        // Its line ends with CR LF, which adds 13.
        QCOMPARE(make_pilot_text(bytes + "\r\n").right(11),
                 "CHCK_"_ba + QByteArray::number(code + 13 + 0x10000, 16).toUpper().right(4) + "\r\n"_ba);
    }
    // Far more than the single bytes: the double-byte table was walked.
    QVERIFY(characters > 7000);
}

QTEST_MAIN(tst_byte_tables)
#include "tst_byte_tables.moc"
