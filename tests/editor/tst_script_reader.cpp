/*
 * Feeds whole files, given as bytes, to parse_script() and checks what the editor gets: the kept
 * lines as bytes, each ended by CR LF, and the same lines decoded for display, each ended by LF.
 * Markers, checksum lines and empty lines are dropped first, so line numbers count only what is
 * kept. The last test goes the other way, from lines to a written file and back.
 */
#include "editor/script_format.h"
#include "editor/script_reader.h"

#include <QTest>

using namespace Qt::StringLiterals;

// How a file's bytes become the editor's lines.
class tst_script_reader : public QObject {
    Q_OBJECT
private slots:
    void kept_lines_data();
    void kept_lines();
    void text_shown_data();
    void text_shown();
    void invalid_bytes_are_counted_with_their_first_line();
    void written_text_reads_back_the_same();
};

// Where a line stands does not matter, only what it holds. Markers count only as a whole line, to
// the letter and the blank, while CHCK_ is enough at the start of a line.
void tst_script_reader::kept_lines_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("text");

    const QByteArray start = "### PILOT START ### 3\r\n"_ba;
    const QByteArray end = "### PILOT END ###\r\n"_ba;

    QTest::newRow("empty file") << QByteArray() << QByteArray();
    QTest::newRow("only markers, checksum and empty lines") << start + "\r\n"_ba + end + "CHCK_0000\r\n"_ba << QByteArray();
    QTest::newRow("a saved script") << start + "O:\r\nE:\r\n"_ba + end + "CHCK_0123\r\n"_ba << "O:\r\nE:\r\n"_ba;
    QTest::newRow("empty lines are dropped") << "A\r\n\r\nB\r\n"_ba << "A\r\nB\r\n"_ba;
    QTest::newRow("blank line is kept") << "A\r\n  \r\n"_ba << "A\r\n  \r\n"_ba;
    QTest::newRow("last line gets a break") << "A\r\nB"_ba << "A\r\nB\r\n"_ba;
    QTest::newRow("no empty line after a final break") << "A\r\n"_ba << "A\r\n"_ba;
    // Here CR does the splitting, with or without an LF after it. In the next row the lone LF
    // splits nothing: A, LF and B stay one line of three bytes.
    QTest::newRow("CR alone ends a line") << "A\rB\r"_ba << "A\r\nB\r\n"_ba;
    QTest::newRow("LF alone is part of the line") << "A\nB\r\n"_ba << "A\nB\r\n"_ba;
    QTest::newRow("plain text file") << "hello\r\nworld\r\n"_ba << "hello\r\nworld\r\n"_ba;
    QTest::newRow("markers anywhere, twice, out of order") << end + "X\r\n"_ba + start + start + "Y\r\n"_ba << "X\r\nY\r\n"_ba;
    QTest::newRow("lines after the end marker") << start + end + "CHCK_0000\r\nZ\r\n"_ba << "Z\r\n"_ba;
    // The marker is not a line of its own here, so it stays as text behind E:, while the checksum
    // line after it is still dropped.
    QTest::newRow("end marker joined to the last line") << start + "E:### PILOT END ###\r\nCHCK_007F\r\n"_ba
                                                         << "E:### PILOT END ###\r\n"_ba;
    QTest::newRow("end marker with a trailing blank is a line") << "### PILOT END ### \r\n"_ba << "### PILOT END ### \r\n"_ba;
    QTest::newRow("lower-case end marker is a line") << "### pilot end ###\r\n"_ba << "### pilot end ###\r\n"_ba;
    QTest::newRow("start marker without its digit is a line") << "### PILOT START ###\r\n"_ba << "### PILOT START ###\r\n"_ba;
    QTest::newRow("a line starting CHCK_ is dropped") << "CHCK_ hello\r\nA\r\n"_ba << "A\r\n"_ba;
    QTest::newRow("exactly CHCK_ is dropped") << "CHCK_\r\n"_ba << QByteArray();
    QTest::newRow("CHCK is a line") << "CHCK\r\n"_ba << "CHCK\r\n"_ba;
    QTest::newRow("lower-case chck_ is a line") << "chck_1234\r\n"_ba << "chck_1234\r\n"_ba;
    // The length is given because of the zero byte: without it the array would end after the first
    // three bytes.
    QTest::newRow("bytes kept whatever they are") << QByteArray("\x80\x85\x40\0\x1A\x7F\xED\x40\x81\r\n", 11)
                                                   << QByteArray("\x80\x85\x40\0\x1A\x7F\xED\x40\x81\r\n", 11);
}

void tst_script_reader::kept_lines()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, text);
    QCOMPARE(parse_script(file).editor_bytes(), text);
}

void tst_script_reader::text_shown_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("text");

    QTest::newRow("lines end in LF") << "O:\r\nE:\r\n"_ba << u"O:\nE:\n"_s;
    // A real LF here would show one line of the file as two, and the line numbers would no longer
    // agree.
    QTest::newRow("lone LF is shown as a symbol") << "A\nB\r\n"_ba << u"A\u240AB\n"_s;
    QTest::newRow("double-byte text") << "\x82\xA0\x82\xA2\r\n"_ba << u"あい\n"_s;
    QTest::newRow("invalid byte shown as U+FFFD") << "A\x80Z\r\n"_ba << u"A\uFFFDZ\n"_s;
}

void tst_script_reader::text_shown()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, text);
    const ReadScript script = parse_script(file);
    QCOMPARE(script.text, text);
    for (qsizetype i = 0; i < script.lines.size(); ++i)
        QCOMPARE(script.line_text(i) + u'\n', text.split(u'\n')[i] + u'\n');
}

void tst_script_reader::invalid_bytes_are_counted_with_their_first_line()
{
    const ReadScript clean = parse_script("A\r\nB\r\n"_ba);
    QCOMPARE(clean.invalid_bytes, 0);
    QCOMPARE(clean.first_invalid_line, -1);

    // The dropped marker line does not count: the first bad line is the editor's second.
    const ReadScript broken = parse_script("### PILOT START ### 3\r\nok\r\nx\x80y\r\n\x85\x40\xFF\r\n"_ba);
    // One byte from the second kept line and three from the third: 85 40 counts as two, FF as one.
    // The line number starts at zero, and -1 above stands for none.
    QCOMPARE(broken.invalid_bytes, 4);
    QCOMPARE(broken.first_invalid_line, 1);
}

void tst_script_reader::written_text_reads_back_the_same()
{
    // Has no empty line and ends in CR LF, as the reader would drop the one and add the other. It
    // mixes double-byte 82 A0 with single-byte B1, and the \\n is a backslash and an n, not a line
    // break.
    const QByteArray text = "#MENU\r\n:START\r\nR:60,'login:',FAIL\r\nS:'GO FZAURUS\\n'\r\n'\x82\xA0\xB1\r\nO:\r\n"_ba;
    // Whatever make_pilot_text() puts around the lines must be something parse_script() drops, or
    // the two would differ.
    QCOMPARE(parse_script(make_pilot_text(text)).editor_bytes(), text);
}

QTEST_GUILESS_MAIN(tst_script_reader)
#include "tst_script_reader.moc"
