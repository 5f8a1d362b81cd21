#include "common/cp932.h"
#include "common/cp932_table.h"

#include <QTest>

// The table that reading decodes through holds exactly the codec's answers.
class tst_cp932_table : public QObject {
    Q_OBJECT
private slots:
    void every_single_byte_is_the_codecs();
    void every_byte_pair_is_the_codecs();
};

namespace {

// The codec's one character for bytes, or no_character when they are not one
// valid character.
char16_t codec_character(QByteArrayView bytes)
{
    const cp932::Decoded decoded = cp932::decode(bytes);
    return decoded.invalid_bytes == 0 && decoded.text.size() == 1 ? decoded.text[0].unicode() : Cp932Table::no_character;
}

} // namespace

void tst_cp932_table::every_single_byte_is_the_codecs()
{
    const Cp932Table &table = Cp932Table::instance();
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<unsigned char>(byte);
        const char one = char(byte);
        // A lead byte alone is no character: the codec reports it invalid.
        const char16_t expected = cp932::is_lead_byte(b) ? Cp932Table::no_character : codec_character(QByteArrayView(&one, 1));
        QVERIFY2(table.single(b) == expected, qPrintable(QString::number(byte, 16)));
    }
    QCOMPARE(table.single(0x41), u'A');
    QCOMPARE(table.single(0xB1), u'ｱ');
    QCOMPARE(table.single(0x7F), u'\x7F'); // mended, not the codec's U+001A
    QCOMPARE(table.single(0x80), Cp932Table::no_character);
}

void tst_cp932_table::every_byte_pair_is_the_codecs()
{
    const Cp932Table &table = Cp932Table::instance();
    qsizetype characters = 0;
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            const char two[2] = {char(first), char(second)};
            const cp932::Decoded codec = cp932::decode(QByteArrayView(two, 2));
            const auto lead = static_cast<unsigned char>(first);
            if (cp932::is_lead_byte(lead)) {
                const char16_t entry = table.pair(lead, static_cast<unsigned char>(second));
                QVERIFY2(entry == codec_character(QByteArrayView(two, 2)), qPrintable(QString::number(first * 256 + second, 16)));
                characters += entry != Cp932Table::no_character;
                continue;
            }
            // Two bytes that are no pair: each the table's single byte, where it has one.
            const char16_t a = table.single(lead);
            const char16_t b = table.single(static_cast<unsigned char>(second));
            if (a != Cp932Table::no_character && b != Cp932Table::no_character) {
                const QChar both[2] = {QChar(a), QChar(b)};
                QVERIFY2(codec.invalid_bytes == 0 && codec.text == QStringView(both, 2),
                         qPrintable(QString::number(first * 256 + second, 16)));
            } else {
                QVERIFY2(codec.invalid_bytes > 0, qPrintable(QString::number(first * 256 + second, 16)));
            }
        }
    }
    QCOMPARE(table.pair(0x82, 0xA0), u'あ');
    QCOMPARE(table.pair(0x85, 0x40), Cp932Table::no_character); // unassigned
    // Far more than a few: the double-byte table was walked.
    QVERIFY(characters > 7000);
}

QTEST_GUILESS_MAIN(tst_cp932_table)
#include "tst_cp932_table.moc"
