/*
 * Puts a known text before an X and checks the column, counted from 1, that column_in gives the X
 * in three units. Each row holds the text and the expected display, character and byte columns,
 * each one more than the text takes up in that unit. The position passed in is a QString size, so
 * it counts UTF-16 units, which need not agree with any of the three.
 */
#include "checker/columns.h"
#include "common/cp932.h"
#include "tests/support/loud_failure.h"

#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(ColumnUnit)

// Where a column lands, counted as a terminal, an editor's characters or
// UTF-8 bytes count it: the column of the character after the text given.
class tst_columns : public QObject {
    Q_OBJECT
private slots:
    void init() { fail_on_warnings(); }
    void a_column_lands_on_the_character_data();
    void a_column_lands_on_the_character();
};

void tst_columns::a_column_lands_on_the_character_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("display");
    QTest::addColumn<int>("character");
    QTest::addColumn<int>("byte");
    QTest::newRow("start of the line") << QString() << 1 << 1 << 1;
    QTest::newRow("ASCII") << u"S:'ab"_s << 6 << 6 << 6;
    QTest::newRow("full-width kana and kanji are two cells") << u"あ漢"_s << 5 << 3 << 7;
    QTest::newRow("full-width forms") << u"ＡＢ"_s << 5 << 3 << 7;
    QTest::newRow("half-width katakana is one cell") << u"ｶﾅ"_s << 3 << 3 << 7;
    // Two cells are taken, so the tab fills up to cell 8 and the next column is 9. As a character
    // and as a byte it still counts one.
    QTest::newRow("a tab goes to the next multiple of 8") << u"ab\t"_s << 9 << 4 << 4;
    QTest::newRow("a tab at a multiple of 8 goes a whole stop") << u"abcdefgh\t"_s << 17 << 10 << 10;
    QTest::newRow("a tab after a full-width character") << u"S:'あ\t"_s << 9 << 6 << 8;
    QTest::newRow("two tabs") << u"\t\t"_s << 17 << 3 << 3;
    QTest::newRow("a combining mark takes no cell") << u"e\u0301"_s << 2 << 3 << 4;
    QTest::newRow("a zero-width space takes no cell") << u"a\u200Bb"_s << 3 << 4 << 6;
    QTest::newRow("the soft hyphen shows") << u"a\u00ADb"_s << 4 << 4 << 5;
    // A surrogate pair: two UTF-16 units in the QString, but one character and four UTF-8 bytes,
    // hence columns 2 and 5.
    QTest::newRow("an emoji is one character of two cells") << u"\U0001F600"_s << 3 << 2 << 5;
    QTest::newRow("an ambiguous character is one cell") << u"\u00A7\u2116"_s << 3 << 3 << 6;
    // One QChar carries the byte 0x80 and counts as the single byte it came from, not by its own
    // length in UTF-8.
    QTest::newRow("a byte read as no character is one of everything") << QString(cp932::carrier_of(0x80)) << 2 << 2 << 2;
}

void tst_columns::a_column_lands_on_the_character()
{
    QFETCH(QString, before);
    QFETCH(int, display);
    QFETCH(int, character);
    QFETCH(int, byte);
    // Text after the position shows that only what stands before it is counted.
    const QString line = before + u"X rest"_s;
    QCOMPARE(column_in(line, before.size(), ColumnUnit::display), display);
    QCOMPARE(column_in(line, before.size(), ColumnUnit::character), character);
    QCOMPARE(column_in(line, before.size(), ColumnUnit::byte), byte);
}

QTEST_GUILESS_MAIN(tst_columns)
#include "tst_columns.moc"
