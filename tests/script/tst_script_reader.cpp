/*
 * Feeds byte strings to parse_script() and checks which lines it keeps, which characters it shows
 * for them and what it counts on the way. Small tables pin single cases, first on the bytes and
 * then on the text. A round trip goes through make_pilot_text(), 300 generated files are compared
 * with a slow model built here on cp932::decode(), and one large file checks how the text is cut
 * into pieces. Each slot ending in _data fills the rows that the slot of the same name fetches,
 * one run per row.
 */
#include "common/cp932.h"
#include "script/script_format.h"
#include "script/script_reader.h"
#include "tests/support/carried_bytes.h"
#include "tests/support/loud_failure.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;

// How a file's bytes become the editor's lines.
class tst_script_reader : public QObject {
    Q_OBJECT
private slots:
    void init() { fail_on_warnings(); }
    void kept_lines_data();
    void kept_lines();
    void text_shown_data();
    void text_shown();
    void invalid_bytes_are_counted_with_their_first_line();
    void written_text_reads_back_the_same();
    void reads_random_files_as_the_codec_line_by_line_data();
    void reads_random_files_as_the_codec_line_by_line();
    void long_text_comes_in_pieces_of_whole_lines();
};

void tst_script_reader::kept_lines_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("text");

    const QByteArray start = "### PILOT START ### 3\r\n"_ba;
    const QByteArray end = "### PILOT END ###\r\n"_ba;

    QTest::newRow("empty file") << QByteArray() << QByteArray();
    QTest::newRow("only markers, checksum and empty lines") << start + "\r\n"_ba + end + "CHCK_0000\r\n"_ba << QByteArray();
    // The digits after CHCK_ have no say in which lines are kept: this body sums to 150 + 140 =
    // 290, hex 0122, and with 0123 both lines still come out.
    QTest::newRow("a saved script") << start + "O:\r\nE:\r\n"_ba + end + "CHCK_0123\r\n"_ba << "O:\r\nE:\r\n"_ba;
    QTest::newRow("empty lines are dropped") << "A\r\n\r\nB\r\n"_ba << "A\r\nB\r\n"_ba;
    QTest::newRow("blank line is kept") << "A\r\n  \r\n"_ba << "A\r\n  \r\n"_ba;
    QTest::newRow("last line gets a break") << "A\r\nB"_ba << "A\r\nB\r\n"_ba;
    QTest::newRow("no empty line after a final break") << "A\r\n"_ba << "A\r\n"_ba;
    // Whatever ended a line in the file, editor_bytes() ends it in CR LF.
    QTest::newRow("CR alone ends a line") << "A\rB\r"_ba << "A\r\nB\r\n"_ba;
    QTest::newRow("LF alone is part of the line") << "A\nB\r\n"_ba << "A\nB\r\n"_ba;
    QTest::newRow("plain text file") << "hello\r\nworld\r\n"_ba << "hello\r\nworld\r\n"_ba;
    // Markers are known by their content and not by their place, so text before the start marker
    // is kept too.
    QTest::newRow("markers anywhere, twice, out of order") << end + "X\r\n"_ba + start + start + "Y\r\n"_ba << "X\r\nY\r\n"_ba;
    QTest::newRow("lines after the end marker") << start + end + "CHCK_0000\r\nZ\r\n"_ba << "Z\r\n"_ba;
    // A marker has to be the whole line. Joined to E: it is text, while the CHCK_ line after it is
    // still dropped.
    QTest::newRow("end marker joined to the last line") << start + "E:### PILOT END ###\r\nCHCK_007F\r\n"_ba
                                                         << "E:### PILOT END ###\r\n"_ba;
    QTest::newRow("end marker with a trailing blank is a line") << "### PILOT END ### \r\n"_ba << "### PILOT END ### \r\n"_ba;
    QTest::newRow("lower-case end marker is a line") << "### pilot end ###\r\n"_ba << "### pilot end ###\r\n"_ba;
    QTest::newRow("start marker without its digit is a line") << "### PILOT START ###\r\n"_ba << "### PILOT START ###\r\n"_ba;
    QTest::newRow("a line starting CHCK_ is dropped") << "CHCK_ hello\r\nA\r\n"_ba << "A\r\n"_ba;
    QTest::newRow("exactly CHCK_ is dropped") << "CHCK_\r\n"_ba << QByteArray();
    QTest::newRow("CHCK is a line") << "CHCK\r\n"_ba << "CHCK\r\n"_ba;
    QTest::newRow("lower-case chck_ is a line") << "chck_1234\r\n"_ba << "chck_1234\r\n"_ba;
    // The size is passed because the fourth byte is zero, where a plain C string would end. The 81
    // just before the CR is a double-byte lead, yet the CR still ends the line.
    QTest::newRow("bytes kept whatever they are") << QByteArray("\x80\x85\x40\0\x1A\x7F\xED\x40\x81\r\n", 11)
                                                   << QByteArray("\x80\x85\x40\0\x1A\x7F\xED\x40\x81\r\n", 11);
}

void tst_script_reader::kept_lines()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, text);
    // Compares bytes and not decoded text, so a byte altered on the way shows up even where it has
    // no character.
    QCOMPARE(parse_script(file).editor_bytes(), text);
}

void tst_script_reader::text_shown_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("text");

    QTest::newRow("lines end in LF") << "O:\r\nE:\r\n"_ba << u"O:\nE:\n"_s;
    // In the shown text an LF means the end of a line, so the one inside the line has to appear as
    // another character: DC00 + 0A = U+DC0A.
    QTest::newRow("lone LF is carried as a character") << "A\nB\r\n"_ba << u"A"_s + carried("\n") + u"B\n"_s;
    QTest::newRow("double-byte text") << "\x82\xA0\x82\xA2\r\n"_ba << u"あい\n"_s;
    QTest::newRow("invalid byte is carried") << "A\x80Z\r\n"_ba << u"A"_s + carried("\x80") + u"Z\n"_s;
}

void tst_script_reader::text_shown()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, text);
    const ReadScript script = parse_script(file);
    QCOMPARE(script.text(), text);
    // The text ends in LF, so split() gives one empty part more than there are lines; counting by
    // script.lines leaves it out.
    for (qsizetype i = 0; i < script.lines.size(); ++i)
        QCOMPARE(script.line_text(i) + u'\n', text.split(u'\n')[i] + u'\n');
}

void tst_script_reader::invalid_bytes_are_counted_with_their_first_line()
{
    const ReadScript clean = parse_script("A\r\nB\r\n"_ba);
    QCOMPARE(clean.invalid_bytes, 0);
    // Lines count from 0, so "none" has to be -1.
    QCOMPARE(clean.first_invalid_line, -1);

    // The dropped marker line does not count: the first bad line is the editor's second.
    const ReadScript broken = parse_script("### PILOT START ### 3\r\nok\r\nx\x80y\r\n\x85\x40\xFF\r\n"_ba);
    // 80 counts one, the pair 85 40 counts both its bytes and FF counts one: 1 + 2 + 1 = 4.
    QCOMPARE(broken.invalid_bytes, 4);
    QCOMPARE(broken.first_invalid_line, 1);
}

// Holds only for text made of lines the reader keeps, each ending in CR LF: an empty line would be
// dropped, and a missing last break added. The \\n is a backslash and an n, not an LF.
void tst_script_reader::written_text_reads_back_the_same()
{
    const QByteArray text = "#MENU\r\n:START\r\nR:60,'login:',FAIL\r\nS:'GO FZAURUS\\n'\r\n'\x82\xA0\xB1\r\nO:\r\n"_ba;
    QCOMPARE(parse_script(make_pilot_text(text)).editor_bytes(), text);
}

namespace {

// A file of random pieces: text, both kinds of line break and LF alone,
// markers, double-byte characters, invalid bytes and controls.
QByteArray random_file(quint32 seed)
{
    static const QList<QByteArray> pieces = {
        "O:"_ba, "R:60,'login:',FAIL"_ba, " "_ba, "\r\n"_ba, "\r"_ba, "\n"_ba, "\r\r\n"_ba,
        "### PILOT START ### 3"_ba, "### PILOT END ###"_ba, "CHCK_12AB"_ba, "#"_ba, "C"_ba,
        "\x82\xA0"_ba, "\x83\x8A"_ba, "\x81\x5B"_ba, "\xED\x40"_ba, "\xFC\xFC"_ba, "\xB1\xDF"_ba,
        "\x80"_ba, "\xA0"_ba, "\xFD\xFE\xFF"_ba, "\x85\x40"_ba, "\x81"_ba, "\x81\x20"_ba, "\xE0"_ba,
        QByteArray("\0", 1), "\x1A\x1C\x7F"_ba, "\t"_ba,
    };
    // The seed alone decides the file, so a failing row can be repeated by its name.
    QRandomGenerator random(seed);
    QByteArray file;
    // Gives 0 to 399 pieces, so an empty file can occur. Nothing is put between pieces: a marker
    // may run into text, or a lead byte may meet a CR.
    const int count = random.bounded(400);
    for (int i = 0; i < count; ++i) {
        if (random.bounded(8) == 0)
            file.append(char(random.bounded(256))); // any byte at all
        else
            file.append(pieces[random.bounded(int(pieces.size()))]);
    }
    return file;
}

// States the reader's rule a second time, independently of it; a change to which lines are dropped
// has to be made here as well.
bool is_dropped_line(const QByteArray &line)
{
    return line.isEmpty() || line == "### PILOT START ### 3" || line == "### PILOT END ###" || line.startsWith("CHCK_");
}

} // namespace

void tst_script_reader::reads_random_files_as_the_codec_line_by_line_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 300; ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

// The reader against the plainest reading: each line cut at CR (with an LF
// after it), dropped or given to the codec alone, an LF inside shown as its symbol.
void tst_script_reader::reads_random_files_as_the_codec_line_by_line()
{
    QFETCH(quint32, seed);
    const QByteArray file = random_file(seed);

    QList<QByteArray> lines;
    QList<qint32> lengths;
    QString text;
    qsizetype invalid = 0, first_invalid = -1, longest = -1;
    for (qsizetype start = 0; start < file.size();) {
        qsizetype end = file.indexOf('\r', start);
        // The last line may lack its CR. In "A\r\nB" the second line starts at 3 and ends at 4,
        // the size; start then becomes 5 and the loop stops.
        if (end < 0)
            end = file.size();
        const QByteArray line = file.mid(start, end - start);
        start = end + (file.mid(end, 2) == "\r\n" ? 2 : 1);
        if (is_dropped_line(line))
            continue;
        // The codec sees the line without its CR, so a lead byte at the end finds nothing to pair
        // with.
        const cp932::Decoded decoded = cp932::decode(line);
        // The line is not appended yet, so the size of the list is its index.
        if (decoded.invalid_bytes > 0 && first_invalid < 0)
            first_invalid = lines.size();
        // Length is measured in bytes, and of equally long lines the first one stays.
        if (longest < 0 || line.size() > lines[longest].size())
            longest = lines.size();
        invalid += decoded.invalid_bytes;
        // One character replaces one, so the length taken from decoded.text below also fits the
        // shown line.
        text += QString(decoded.text).replace(u'\n', QChar(lone_line_feed)) + u'\n';
        lines.append(line);
        lengths.append(qint32(decoded.text.size()));
    }

    const ReadScript script = parse_script(file);
    QCOMPARE(script.text(), text);
    // QCOMPARE leaves the function on a mismatch, so the loops below never ask for a line the
    // script lacks.
    QCOMPARE(script.lines.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        QCOMPARE(script.line_bytes(i), QByteArrayView(lines[i]));
    for (qsizetype i = 0; i < lengths.size(); ++i)
        QCOMPARE(script.text_length(i), lengths[i]);
    QCOMPARE(script.invalid_bytes, invalid);
    QCOMPARE(script.first_invalid_line, first_invalid);
    QCOMPARE(script.longest_line, longest);
}

void tst_script_reader::long_text_comes_in_pieces_of_whole_lines()
{
    // Some three million characters, one line longer than a piece among
    // short ones, double-byte characters and an invalid byte between them.
    QByteArray file;
    QString text;
    QList<qint32> lengths;
    // Grows the file and the expected text side by side, so that the expectation does not come
    // from the reader.
    const auto add = [&](const QByteArray &bytes, const QString &shown) {
        file += bytes + "\r\n";
        text += shown + u'\n';
        lengths.append(qint32(shown.size()));
    };
    for (int i = 0; i < 120000; ++i)
        add("W:" + QByteArray::number(i % 256), u"W:"_s + QString::number(i % 256));
    add(QByteArray(1500000, 'x') + "\x82\xA0", QString(1500000, u'x') + u"あ"_s);
    add("a\xFF", u"a"_s + carried("\xFF"));
    for (int i = 0; i < 60000; ++i)
        add("P:1,'\x82\xA0\x82\xA2'", u"P:1,'あい'"_s);

    const ReadScript script = parse_script(file);
    QVERIFY(script.text_pieces.size() > 2);
    // A piece that ended inside a line, or an empty one, would fail here.
    for (const QString &piece : script.text_pieces)
        QVERIFY(piece.endsWith(u'\n'));
    QCOMPARE(script.text(), text);
    for (qsizetype i = 0; i < lengths.size(); ++i)
        QCOMPARE(script.text_length(i), lengths[i]);
    QCOMPARE(script.invalid_bytes, 1);
    // The short lines take 0 to 119999 and the long one 120000, which puts the FF in 120001.
    QCOMPARE(script.first_invalid_line, 120001);
}

QTEST_GUILESS_MAIN(tst_script_reader)
#include "tst_script_reader.moc"
