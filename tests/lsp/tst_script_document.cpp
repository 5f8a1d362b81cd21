/*
 * Applies edits to a ScriptDocument and compares its problems with those of a document built anew
 * from the resulting text. The new document is the measure, so nothing apply() keeps from before
 * an edit may show in the result. A table covers chosen ranges and line breaks, a long random run
 * covers their combinations, and the last test settles how frame lines are kept out of the checks.
 */
#include "checker/checker_messages.h"
#include "lsp/script_document.h"
#include "tests/support/loud_failure.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// One line of text for each problem: a failed comparison shows readable text, and the order of the
// problems counts too.
QString listed(const QList<Problem> &problems)
{
    QString out;
    for (const Problem &p : problems)
        out += u"%1:%2+%3 %4 #%5\n"_s.arg(p.line).arg(p.position).arg(p.length).arg(code_name(p.code)).arg(p.number);
    return out;
}

// Joining with a bare LF hides which kind of break the document had, so expected results are
// written with LF throughout.
QString text_of(const ScriptDocument &document)
{
    QStringList lines;
    for (qsizetype i = 0; i < document.line_count(); ++i)
        lines.append(document.line(i));
    return lines.join(u'\n');
}

} // namespace

class tst_script_document : public QObject {
    Q_OBJECT
private slots:
    void init() { fail_on_warnings(); }
    void changes_data();
    void changes();
    void edits_checked_line_by_line_match_the_whole_text_checked_anew();
    void frame_lines_are_no_script_lines();
};

void tst_script_document::changes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to_line");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("result");

    // Columns count UTF-16 units: S:' takes three and the first character one, so 4 lies between
    // the two.
    QTest::newRow("after a full-width character") << u"S:'全角'"_s << 0 << 4 << 0 << 4 << u"x"_s << u"S:'全x角'"_s;
    // The pair takes units 3 and 4, so 5 is just behind it.
    QTest::newRow("after a surrogate pair") << u"S:'😀'"_s << 0 << 5 << 0 << 5 << u"x"_s << u"S:'😀x'"_s;
    QTest::newRow("a surrogate pair replaced") << u"S:'😀'"_s << 0 << 3 << 0 << 5 << u"y"_s << u"S:'y'"_s;
    QTest::newRow("across lines") << u"ab\r\ncd\r\nef"_s << 0 << 1 << 2 << 1 << u"X"_s << u"aXf"_s;
    // A CR LF is one break: the three breaks inserted make four lines.
    QTest::newRow("breaks of each kind") << u"ab"_s << 0 << 1 << 0 << 1 << u"1\r2\n3\r\n4"_s << u"a1\n2\n3\n4b"_s;
    QTest::newRow("a CR LF made of two halves") << u"a\rb"_s << 0 << 1 << 1 << 0 << u"\r\n"_s << u"a\nb"_s;
    // The ends are put in order first, so b and c go.
    QTest::newRow("a range backwards") << u"abcd"_s << 0 << 3 << 0 << 1 << u""_s << u"ad"_s;
    QTest::newRow("past the line's end") << u"ab\r\ncd"_s << 0 << 9 << 0 << 9 << u"!"_s << u"ab!\ncd"_s;
    // Neither line exists, so both ends fall to the end of the text, behind the d.
    QTest::newRow("past the last line") << u"ab\r\ncd"_s << 5 << 0 << 6 << 0 << u"!"_s << u"ab\ncd!"_s;
}

void tst_script_document::changes()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(int, from);
    QFETCH(int, to_line);
    QFETCH(int, to);
    QFETCH(QString, inserted);
    QFETCH(QString, result);

    ScriptDocument document(text);
    document.apply({false, {line, from}, {to_line, to}, inserted});
    QCOMPARE(text_of(document), result);
    const ScriptDocument anew(result);
    QCOMPARE(listed(document.problems()), listed(anew.problems()));
}

// Labels defined, used and taken away, names added twice, frame lines typed
// and broken: the checks across lines come out as for the text read whole.
void tst_script_document::edits_checked_line_by_line_match_the_whole_text_checked_anew()
{
    // Half lines and a lone quote break neighbouring text; the empty piece deletes when the range
    // is not empty.
    const QStringList pieces{u":A"_s, u"L:A"_s, u"\r\n"_s, u"\n"_s, u"R:1,'😀',B"_s, u":B"_s, u"#名"_s, u"J:1,'x',A,'y',B"_s,
                             u"### PILOT START ### 3"_s, u"CHCK_"_s, u"全角"_s, u"W:9"_s, u"'"_s, u"A"_s, u""_s};
    // A fixed seed repeats the same edits on each run, so a failing step can be found again.
    QRandomGenerator random(27);
    ScriptDocument document(u"#M\r\n:A\r\nL:A\r\n"_s);
    for (int step = 0; step < 3000; ++step) {
        const auto place = [&] {
            // bounded() leaves out its upper limit, so the line can be one past the last, and the
            // column below one past the end: 0 to 3 for a line of two characters. A column may
            // also split a surrogate pair.
            const qsizetype line = random.bounded(int(document.line_count()) + 1);
            const qsizetype size = line < document.line_count() ? document.line(line).size() : 0;
            return TextPosition{line, random.bounded(int(size) + 2)};
        };
        TextPosition start = place();
        // About one edit in three gets an end of its own, which may lie before the start; the
        // others just insert.
        TextPosition end = random.bounded(3) == 0 ? place() : start;
        document.apply({false, start, end, pieces[random.bounded(int(pieces.size()))]});
        // Comparing after every step stops the run at the edit that first goes wrong.
        const ScriptDocument anew(text_of(document));
        QCOMPARE(listed(document.problems()), listed(anew.problems()));
        QCOMPARE(listed(document.checker().problems()), listed(anew.checker().problems()));
    }
}

void tst_script_document::frame_lines_are_no_script_lines()
{
    const ScriptDocument document(u"### PILOT START ### 3\r\n:A\r\nL:A\r\n### PILOT END ###\r\nCHCK_1234\r\n"_s);
    QCOMPARE(document.checked_line(0), QStringView());
    QCOMPARE(document.checked_line(1), u":A"_s);
    QCOMPARE(document.checked_line(3), QStringView());
    QCOMPARE(document.checked_line(4), QStringView());
    // The start marker is no "#" line: the script still has no name. Nor is
    // a frame line an empty line of the script.
    QCOMPARE(listed(document.problems()), u"0:0+0 missing-name #-1\n"_s);
    const ScriptDocument with_empty(u"#M\r\n\r\nW:1\r\n"_s);
    QCOMPARE(listed(with_empty.problems()), u"1:0+0 empty-line #-1\n"_s);
}

QTEST_GUILESS_MAIN(tst_script_document)
#include "tst_script_document.moc"
