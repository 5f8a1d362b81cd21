// Finding text in the script: forwards, backwards, around the ends.
#include "editor/text_search.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class tst_text_search : public QObject {
    Q_OBJECT
private slots:
    void find_data();
    void find();
};

// Each row gives the text, the needle, a start and a direction, with the expected index or -1 for
// no match. Forwards, a match may begin at the start position itself; backwards, it must begin
// before it. If there is none, the search goes on from the other end.
void tst_text_search::find_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<int>("found");

    const QString three = u"ab.ab.ab"_s; // at 0, 3 and 6
    QTest::newRow("next from the start") << three << u"ab"_s << 0 << false << 0;
    QTest::newRow("next after a match") << three << u"ab"_s << 2 << false << 3;
    // Position 4 is inside the match that begins at 3, so the next beginning is at 6.
    QTest::newRow("next inside a match skips it") << three << u"ab"_s << 4 << false << 6;
    QTest::newRow("next past the last goes round") << three << u"ab"_s << 7 << false << 0;
    QTest::newRow("next from the very end goes round") << three << u"ab"_s << 8 << false << 0;
    QTest::newRow("previous before a match") << three << u"ab"_s << 6 << true << 3;
    QTest::newRow("previous from the end") << three << u"ab"_s << 8 << true << 6;
    QTest::newRow("previous from the start goes round") << three << u"ab"_s << 0 << true << 6;
    QTest::newRow("previous before the first goes round") << three << u"ab"_s << 1 << true << 0;
    // The only match begins at the start position, so nothing lies before it; coming round from
    // the end, the search finds it again at 2.
    QTest::newRow("previous, the only match") << u"xxab"_s << u"ab"_s << 2 << true << 2;

    QTest::newRow("letters in any case") << u"S:'LOGIN'"_s << u"login"_s << 0 << false << 3;
    QTest::newRow("full-width letters in any case") << u"Ｌｏｇｉｎ"_s << u"ｌｏｇ"_s << 0 << false << 0;
    QTest::newRow("full-width and half-width differ") << u"Ｌｏｇｉｎ"_s << u"log"_s << 0 << false << -1;
    QTest::newRow("nowhere") << three << u"abc"_s << 0 << false << -1;
    QTest::newRow("nowhere backwards") << three << u"abc"_s << 8 << true << -1;
    // A plain string search finds an empty needle at once; here it has to count as not found.
    QTest::newRow("empty needle") << three << QString() << 0 << false << -1;
    QTest::newRow("empty text") << QString() << u"a"_s << 0 << true << -1;
    QTest::newRow("from beyond the text") << three << u"ab"_s << 99 << true << 6;
}

void tst_text_search::find()
{
    QFETCH(QString, text);
    QFETCH(QString, needle);
    QFETCH(int, from);
    QFETCH(bool, previous);
    QFETCH(int, found);

    QCOMPARE(find_in_text(text, needle, from, previous ? SearchDirection::previous : SearchDirection::next),
             qsizetype(found));
}

QTEST_GUILESS_MAIN(tst_text_search)
#include "tst_text_search.moc"
