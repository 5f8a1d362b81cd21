/*
 * Checks the cp932 functions in both directions: bytes to text with a count of invalid bytes, and
 * text to bytes with the positions of characters that have no code. Tables of rows pin single
 * cases, and loops over the lead and trail range and the bytes below 80 check that decoding and
 * encoding agree with each other. Bytes that are no character travel through the text as carriers,
 * so both directions are tested with them. One test goes past cp932 to Qt's own decoder, to pin
 * the raw table that the mending relies on. Each _data slot fills the columns that the slot of the
 * same name fetches.
 */
#include "common/cp932.h"
#include "common/cp932_twins.h"
#include "tests/support/carried_bytes.h"
#include "tests/support/loud_failure.h"

#include <QStringDecoder>
#include <QTest>

using namespace Qt::StringLiterals;

// The codec behind the script files, with the quirks of its table mended.
class tst_cp932 : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init by its name before each test function, and again before each data row.
    void init() { fail_on_warnings(); }
    void codec_is_available();
    void decode_data();
    void decode();
    void encode_data();
    void encode();
    void unencodable_characters_are_located_data();
    void unencodable_characters_are_located();
    void every_valid_code_decodes_to_a_character_that_encodes_back_to_it_or_its_twin();
    void every_single_byte_is_its_own_control_character();
    void codec_maps_ascii_as_the_shortcut_assumes();
    void twins_have_cp932_forms_data();
    void twins_have_cp932_forms();
};

void tst_cp932::codec_is_available()
{
    // Qt Test runs the slots in the order of their declaration, so a platform without the codec
    // shows up here before the tests that decode and encode.
    QVERIFY(cp932::available());
}

void tst_cp932::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // The counts in the rows are written qsizetype(0) because a row value must have exactly the
    // type of its column; a plain 0 would be an int.
    QTest::addColumn<qsizetype>("invalid");

    QTest::newRow("ascii") << "O:"_ba << u"O:"_s << qsizetype(0);
    QTest::newRow("hiragana a") << "\x82\xA0"_ba << u"あ"_s << qsizetype(0);
    QTest::newRow("half-width katakana") << "\xB1"_ba << u"ｱ"_s << qsizetype(0);
    QTest::newRow("backslash stays a backslash") << "\\n"_ba << u"\\n"_s << qsizetype(0);
    QTest::newRow("byte 1A is SUB, not the codec's FS") << "\x1A"_ba << u"\u001A"_s << qsizetype(0);
    QTest::newRow("byte 1C is FS, not the codec's DEL") << "\x1C"_ba << u"\u001C"_s << qsizetype(0);
    QTest::newRow("byte 7F is DEL, not the codec's SUB") << "\x7F"_ba << u"\u007F"_s << qsizetype(0);
    // A byte that is no character is carried as U+DC00 + the byte.
    QTest::newRow("lead byte at the end is not held back") << "A\x81"_ba << u"A"_s + carried("\x81") << qsizetype(1);
    // 20 is below the trail range, which starts at 40, so only 81 is invalid and 20 is read afresh
    // as a space: one invalid byte, not two.
    QTest::newRow("lead byte with a bad trail") << "\x81\x20"_ba << carried("\x81") + u" "_s << qsizetype(1);
    QTest::newRow("bytes that start nothing") << "\x80\xA0\xFD\xFE\xFF"_ba << carried("\x80\xA0\xFD\xFE\xFF") << qsizetype(5);
    // Here 40 is in the trail range but the pair has no character, so both bytes are carried and
    // the count is 2.
    QTest::newRow("unassigned pair, both bytes carried") << "a\x85\x40z"_ba << u"a"_s + carried("\x85\x40") + u"z"_s << qsizetype(2);
    QTest::newRow("invalid byte and 7F stay apart") << "\x80\x7F"_ba << carried("\x80") + u"\u007F"_s << qsizetype(1);
    // The length 3 is given because a QByteArray made from a plain char pointer would end at the
    // NUL.
    QTest::newRow("NUL") << QByteArray("a\0b", 3) << QString(u"a\0b"_s) << qsizetype(0);
}

void tst_cp932::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(qsizetype, invalid);

    const cp932::Decoded decoded = cp932::decode(bytes);
    QCOMPARE(decoded.text, text);
    QCOMPARE(decoded.invalid_bytes, invalid);
}

void tst_cp932::encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("ascii") << u"S:'A'"_s << "S:'A'"_ba;
    QTest::newRow("hiragana a") << u"あ"_s << "\x82\xA0"_ba;
    QTest::newRow("full-width tilde") << u"～"_s << "\x81\x60"_ba;
    QTest::newRow("half-width katakana") << u"ｺﾏﾝﾄﾞ"_s << "\xBA\xCF\xDD\xC4\xDE"_ba;
    QTest::newRow("SUB is byte 1A") << u"\u001A"_s << "\x1A"_ba;
    QTest::newRow("FS is byte 1C") << u"\u001C"_s << "\x1C"_ba;
    QTest::newRow("DEL is byte 7F") << u"\u007F"_s << "\x7F"_ba;
    QTest::newRow("empty") << QString() << QByteArray();
    // The b is written \x62 because b is a hex digit: "\x80b" would be read as one escape.
    QTest::newRow("carried bytes are written as they were")
        << u"a"_s + carried("\x80") + u"b"_s + carried("\x85\x40\n\xFF") << "a\x80\x62\x85\x40\n\xFF"_ba;
}

void tst_cp932::encode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);

    const cp932::Encoded encoded = cp932::encode(text);
    QVERIFY(encoded.ok());
    QCOMPARE(encoded.bytes, bytes);
}

void tst_cp932::unencodable_characters_are_located_data()
{
    QTest::addColumn<QString>("text");
    // Positions are indexes into the QString, in UTF-16 units. The emoji in the third row fills
    // units 1 and 2 but is reported once, at 1.
    QTest::addColumn<QList<qsizetype>>("positions");

    QTest::newRow("e acute") << u"caf\u00E9"_s << QList<qsizetype>{3};
    QTest::newRow("JIS wave dash") << u"a\u301Cb\u301C"_s << QList<qsizetype>{1, 3};
    QTest::newRow("emoji is one character") << u"x\U0001F600y"_s << QList<qsizetype>{1};
    QTest::newRow("replacement character") << u"\uFFFD"_s << QList<qsizetype>{0};
    QTest::newRow("private-use character the codec writes as another's bytes") << u"a\uF86F"_s << QList<qsizetype>{1};
    QTest::newRow("lone high surrogate at the end") << (u"ab"_s + QChar(0xD83D)) << QList<qsizetype>{2};
    // U+10000 is the pair D800 DC00, and its low half lies where the carriers begin. The pair is
    // reported at 0, the carrier at 2 encodes, and U+00E9 is reported at 3.
    QTest::newRow("U+10000 is a pair, not a carried byte") << u"\U00010000"_s + carried("\x80") + u"\u00E9"_s << QList<qsizetype>{0, 3};
}

void tst_cp932::unencodable_characters_are_located()
{
    QFETCH(QString, text);
    QFETCH(QList<qsizetype>, positions);

    // Filled beforehand, so the last check catches a failed append that clears the buffer as well
    // as one that leaves part of the text in it.
    QByteArray out = "kept"_ba;
    QList<qsizetype> found;
    QVERIFY(!cp932::append_encoded(out, text, &found));
    QCOMPARE(found, positions);
    QCOMPARE(out, "kept"_ba); // nothing half-written
}

// The table maps some NEC and IBM duplicates to characters whose code is
// another pair: the character survives, the bytes may not.
void tst_cp932::every_valid_code_decodes_to_a_character_that_encodes_back_to_it_or_its_twin()
{
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!cp932::is_lead_byte(static_cast<unsigned char>(lead)))
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const cp932::Decoded decoded = cp932::decode(QByteArrayView(pair, 2));
            // Only the first character is compared, as the rest varies: 85 40 carries both bytes,
            // while 81 7F carries 81 and then reads DEL.
            if (decoded.invalid_bytes > 0) {
                // An unassigned pair, or a lead byte whose trail starts afresh.
                QCOMPARE(cp932::carried_byte(decoded.text, 0), lead);
                continue;
            }
            const cp932::Encoded encoded = cp932::encode(decoded.text);
            QVERIFY2(encoded.ok(), qPrintable(QString::number(lead * 256 + trail, 16)));
            // Texts are compared, not bytes, because duplicates change their code: ED 40 reads as
            // U+7E8A, which is written as FA 5C, and FA 5C must read as U+7E8A again.
            QCOMPARE(cp932::decode(encoded.bytes).text, decoded.text);
        }
    }
}

void tst_cp932::every_single_byte_is_its_own_control_character()
{
    // Only the bytes below 80 are their own characters; from 80 on a byte may be a lead byte, a
    // katakana or invalid.
    for (int byte = 0; byte < 0x80; ++byte) {
        const char one = static_cast<char>(byte);
        const cp932::Decoded decoded = cp932::decode(QByteArrayView(&one, 1));
        QCOMPARE(decoded.invalid_bytes, 0);
        QCOMPARE(decoded.text, QString(QChar(byte)));
        QCOMPARE(cp932::encode(decoded.text).bytes, QByteArray(1, one));
    }
}

// ASCII lines skip the codec, taken as their own codes; that holds only while
// the codec's table maps them so (with its three swapped controls).
void tst_cp932::codec_maps_ascii_as_the_shortcut_assumes()
{
    for (int byte = 0; byte < 0x80; ++byte) {
        const char one = static_cast<char>(byte);
        // A new decoder for each byte, so that hasError speaks of this byte alone.
        QStringDecoder decoder("windows-31j", QStringConverter::Flag::Stateless);
        const QString text = decoder.decode(QByteArrayView(&one, 1));
        QVERIFY(!decoder.hasError());
        // The raw table moves three controls round in a ring: 1A reads as U+001C, 1C as U+007F and
        // 7F as U+001A. The test above demands that cp932::decode undoes this.
        const char16_t swapped = byte == 0x1A ? 0x1C : byte == 0x1C ? 0x7F : byte == 0x7F ? 0x1A : char16_t(byte);
        QCOMPARE(text, QString(QChar(swapped)));
    }
}

void tst_cp932::twins_have_cp932_forms_data()
{
    QTest::addColumn<QString>("twin");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("wave dash") << u"\u301C"_s << "\x81\x60"_ba;
    QTest::newRow("minus sign") << u"\u2212"_s << "\x81\x7C"_ba;
    QTest::newRow("double vertical line") << u"\u2016"_s << "\x81\x61"_ba;
    QTest::newRow("cent") << u"\u00A2"_s << "\x81\x91"_ba;
    QTest::newRow("pound") << u"\u00A3"_s << "\x81\x92"_ba;
    QTest::newRow("not sign") << u"\u00AC"_s << "\x81\xCA"_ba;
    QTest::newRow("em dash") << u"\u2014"_s << "\x81\x5C"_ba;
    // A pasted "¥n" is the escape it was meant to be, not a full-width yen.
    QTest::newRow("yen before n is the escape") << u"\u00A5n"_s << "\x5C" "n"_ba;
    QTest::newRow("no-break space") << u"a\u00A0b"_s << "a b"_ba;
}

void tst_cp932::twins_have_cp932_forms()
{
    QFETCH(QString, twin);
    QFETCH(QByteArray, bytes);

    // A twin must have no code of its own, otherwise the row would pass without replace_twins
    // doing anything.
    QVERIFY(!cp932::encode(twin).ok());
    const QString replaced = cp932::replace_twins(twin);
    const cp932::Encoded encoded = cp932::encode(replaced);
    QVERIFY(encoded.ok());
    QCOMPARE(encoded.bytes, bytes);
    // What is saved reads back as the text the editor showed after the replacement.
    QCOMPARE(cp932::decode(bytes).text, replaced);
}

QTEST_GUILESS_MAIN(tst_cp932)
#include "tst_cp932.moc"
