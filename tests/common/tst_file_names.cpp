/*
 * Sends raw file-name bytes through file_names::from_bytes and checks the QString that results.
 * The data function supplies the bytes, the text to show and whether some bytes are not UTF-8. The
 * one test then needs to_bytes to return exactly the bytes that went in. In the text to show, each
 * byte that cannot be read stands as one U+FFFD.
 */
#include "common/file_names.h"
#include "tests/support/loud_failure.h"

#include <QTest>

using namespace Qt::StringLiterals;

// File names by their bytes: whatever the bytes, the name comes back whole,
// and shows what can be shown.
class tst_file_names : public QObject {
    Q_OBJECT
private slots:
    void init() { fail_on_warnings(); }
    void a_name_comes_back_byte_for_byte_data();
    void a_name_comes_back_byte_for_byte();
};

void tst_file_names::a_name_comes_back_byte_for_byte_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("carried"); // holds bytes that are not UTF-8
    QTest::newRow("ASCII") << "/tmp/menu.TXT"_ba << u"/tmp/menu.TXT"_s << false;
    QTest::newRow("UTF-8 kana and kanji") << u"/tmp/テスト漢字.TXT"_s.toUtf8() << u"/tmp/テスト漢字.TXT"_s << false;
    QTest::newRow("UTF-8 beyond the plane") << u"/tmp/\U0001F600.TXT"_s.toUtf8() << u"/tmp/\U0001F600.TXT"_s << false;
    // テスト in Shift-JIS: 83 65 83 58 83 67.
    QTest::newRow("Shift-JIS") << "/tmp/\x83" "e\x83X\x83g.TXT"_ba << u"/tmp/\uFFFDe\uFFFDX\uFFFDg.TXT"_s << true;
    QTest::newRow("half-width katakana in Shift-JIS") << "\xbd\xc4.TXT"_ba << u"\uFFFD\uFFFD.TXT"_s << true;
    // C0 AF is 2F, the slash, stretched over two bytes. It must not turn into a path separator, so
    // both bytes are carried.
    QTest::newRow("an overlong slash") << "a\xc0\xaf" "b"_ba << u"a\uFFFD\uFFFDb"_s << true;
    QTest::newRow("a surrogate spelt in UTF-8") << "\xed\xa0\x80"_ba << u"\uFFFD\uFFFD\uFFFD"_s << true;
    QTest::newRow("a sequence cut at the end") << "abc\xe3\x83"_ba << u"abc\uFFFD\uFFFD"_s << true;
    QTest::newRow("beyond U+10FFFF") << "\xf4\x90\x80\x80"_ba << u"\uFFFD\uFFFD\uFFFD\uFFFD"_s << true;
    // U+10080 is D800 DC80 in UTF-16, so a genuine low surrogate stands right before the loose
    // byte 80; the two must stay apart.
    QTest::newRow("a high surrogate's pair next to a byte") << u"\U00010080"_s.toUtf8() + "\x80"_ba << u"\U00010080\uFFFD"_s << true;
}

void tst_file_names::a_name_comes_back_byte_for_byte()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QFETCH(bool, carried);
    const QString name = file_names::from_bytes(bytes);
    QCOMPARE(file_names::to_bytes(name), bytes);
    QCOMPARE(file_names::shown(name), shown);
    QCOMPARE(file_names::has_carried_bytes(name), carried);
    // Where the bytes are UTF-8, the name is Qt's own.
    if (!carried)
        QCOMPARE(name, QString::fromUtf8(bytes));
}

QTEST_GUILESS_MAIN(tst_file_names)
#include "tst_file_names.moc"
