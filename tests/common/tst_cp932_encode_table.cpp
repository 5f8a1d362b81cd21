#include "common/cp932.h"
#include "common/cp932_encode_table.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;

// The table that a save encodes changed lines through writes exactly what the
// codec writes, character by character and in running text.
class tst_cp932_encode_table : public QObject {
    Q_OBJECT
private slots:
    void every_character_is_the_codecs();
    void known_characters_data();
    void known_characters();
    void random_text_is_the_codecs();
};

namespace {

// The codec's bytes for c alone, as a table entry.
quint16 codec_code(char16_t c)
{
    const QChar one(c);
    const cp932::Encoded encoded = cp932::encode(QStringView(&one, 1));
    if (!encoded.ok() || QChar::isSurrogate(c))
        return Cp932EncodeTable::no_code;
    const auto byte = [&](int i) { return quint16(static_cast<unsigned char>(encoded.bytes[i])); };
    return encoded.bytes.size() == 1 ? byte(0) : quint16(byte(0) << 8 | byte(1));
}

// text through the table, or "<refused>".
QByteArray by_table(QStringView text)
{
    QByteArray bytes(2 * text.size(), Qt::Uninitialized);
    const char *end = cp932::encode_by_table(bytes.data(), text);
    if (!end)
        return "<refused>"_ba;
    bytes.resize(end - bytes.constData());
    return bytes;
}

} // namespace

void tst_cp932_encode_table::every_character_is_the_codecs()
{
    const Cp932EncodeTable &table = Cp932EncodeTable::instance();
    qsizetype codes = 0;
    for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
        const quint16 expected = codec_code(char16_t(c));
        QVERIFY2(table.code(char16_t(c)) == expected, qPrintable(u"U+%1"_s.arg(quint32(c), 4, 16, QChar(u'0'))));
        codes += expected != Cp932EncodeTable::no_code;
    }
    // Far more than a few: the whole plane was asked.
    QVERIFY(codes > 7000);
}

void tst_cp932_encode_table::known_characters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    // Eight and more below 80 go in one step; the controls the codec swaps are their own bytes.
    QTest::newRow("a line of runs") << u"S:'\u001A\u001C\u007Fabcdef'ｱあ0123456789"_s
                                    << "S:'\x1A\x1C\x7F" "abcdef'\xB1\x82\xA0" "0123456789"_ba;
    QTest::newRow("read from ED 40, written as the codec's FA 5C") << u"\u7E8A"_s << "\xFA\x5C"_ba;
    QTest::newRow("no code, after a run of eight") << u"abcdefgh〜"_s << "<refused>"_ba;
    QTest::newRow("no code: the wave dash") << u"a〜"_s << "<refused>"_ba;
    QTest::newRow("no code: the soft hyphen, which the codec drops") << u"\u00AD"_s << "<refused>"_ba;
    QTest::newRow("written as another character's bytes") << u"\uF86F"_s << "<refused>"_ba;
    QTest::newRow("a carrier") << QString(cp932::carrier_of(0x80)) << "<refused>"_ba;
    QTest::newRow("a surrogate pair") << u"😀"_s << "<refused>"_ba;
    QTest::newRow("a lone high surrogate") << QString(QChar(0xD800)) << "<refused>"_ba;
}

void tst_cp932_encode_table::known_characters()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(by_table(text), bytes);
}

void tst_cp932_encode_table::random_text_is_the_codecs()
{
    // Characters with a code and ASCII, mixed as in text: a character's bytes
    // must not depend on its neighbours.
    const Cp932EncodeTable &table = Cp932EncodeTable::instance();
    QList<char16_t> coded;
    for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
        if (table.code(char16_t(c)) != Cp932EncodeTable::no_code)
            coded.append(char16_t(c));
    }
    QRandomGenerator random(15);
    for (int round = 0; round < 2000; ++round) {
        QString text;
        const int length = int(random.bounded(1, 64));
        // Mostly ASCII every other round, as a script is, in runs of eight and more.
        const int ascii_in_ten = round % 2 == 0 ? 3 : 9;
        for (int i = 0; i < length; ++i) {
            const bool ascii = random.bounded(10) < ascii_in_ten;
            text.append(QChar(ascii ? char16_t(random.bounded(0x80)) : coded[random.bounded(coded.size())]));
        }
        const cp932::Encoded codec = cp932::encode(text);
        QVERIFY(codec.ok());
        QVERIFY2(by_table(text) == codec.bytes, qPrintable(text));
    }
}

QTEST_GUILESS_MAIN(tst_cp932_encode_table)
#include "tst_cp932_encode_table.moc"
