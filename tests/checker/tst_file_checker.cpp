/*
 * Builds script files as raw bytes, runs them through check_script_file and compares the problems
 * with those expected. Most rows frame a body with pilot, or join the same parts by hand to break
 * one of them, and compare the text that found makes of the result. The later tests look at what
 * that text leaves out: a problem's number, severity and message. The last test leaves the file
 * check aside and sweeps bytes through the line decoder, to prove a property that the check relies
 * on.
 */
#include "checker/checker_messages.h"
#include "checker/file_checker.h"
#include "checker/line_texts.h"
#include "common/cp932.h"
#include "script/script_reader.h"
#include "tests/support/reference_checksum.h"
#include "tests/support/message_language.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QByteArray start = "### PILOT START ### 3\r\n"_ba;
const QByteArray end = "### PILOT END ###\r\n"_ba;

QByteArray checksum_line(QByteArrayView body)
{
    // Four upper-case digits with leading zeros: a sum of 0x96 is written CHCK_0096.
    return "CHCK_" + QByteArray::number(reference_checksum(body), 16).toUpper().rightJustified(4, '0') + "\r\n";
}

// A file as the editor writes it, built from its parts here.
QByteArray pilot(const QByteArray &body)
{
    return start + body + end + checksum_line(body);
}

// One line:column:code entry for each problem, in the order the check gives them, so a row also
// fixes that order. No problem gives an empty string.
QString found(const FileCheck &check)
{
    QStringList out;
    for (const Problem &problem : check.problems) {
        // Problem lines count from 0 and are shown from 1. The column is worked out from the
        // line's text and the position in it.
        out.append(u"%1:%2:%3"_s.arg(problem.line + 1)
                       .arg(column_of(check.texts.value(problem.line), problem.position))
                       .arg(code_name(problem.code)));
    }
    return out.join(u' ');
}

} // namespace

class tst_file_checker : public QObject {
    Q_OBJECT
private slots:
    void file_rules_data();
    void file_rules();
    void mismatch_names_the_body_sum();
    void new_problems_in_both_languages_data();
    void new_problems_in_both_languages();
    void a_duplicate_names_the_first_line_in_the_file();
    void decoded_text_holds_no_unstorable_character_but_carried_bytes();
};

void tst_file_checker::file_rules_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("problems");

    QTest::newRow("as the editor writes it") << pilot("#M\r\nW:30\r\n"_ba) << u""_s;
    QTest::newRow("empty script") << pilot({}) << u""_s;
    QTest::newRow("no break after the checksum") << pilot("#M\r\n"_ba).chopped(2) << u""_s;
    QTest::newRow("Japanese body") << pilot("#\x83\x81\x83\x6A\x83\x85\x81\x5B\r\nS:'\x82\xa0'\r\n"_ba) << u""_s;
    // The last body line and the end marker become one line, O:### PILOT END ###, and the marker
    // begins at its column 3.
    QTest::newRow("last line without a break")
        << start + "#M\r\nO:"_ba + end + checksum_line("#M\r\nO:"_ba) << u"3:3:glued-marker"_s;

    // Lines are counted in the file: the start marker is line 1, empty lines count.
    QTest::newRow("script lines counted in the file") << pilot("#M\r\n\r\nW:300\r\n"_ba) << u"3:1:empty-line 4:3:seconds"_s;
    QTest::newRow("lone CR breaks a line") << pilot("#M\rW:300\r\n"_ba) << u"3:3:seconds"_s;
    QTest::newRow("LF alone stays in the line") << pilot("#M\r\nW:3\n00\r\n"_ba) << u"3:3:seconds"_s;
    QTest::newRow("bytes that are not CP932") << pilot("#M\r\nS:'a\x80'\r\n"_ba) << u"3:5:not-cp932"_s;
    // The pair is no character, so each of its bytes is reported in a column of its own, even
    // 0x40, which alone would be ASCII.
    QTest::newRow("an unassigned pair") << pilot("#M\r\nS:'\x85\x40'\r\n"_ba) << u"3:4:not-cp932 3:5:not-cp932"_s;
    // Columns count characters: three for S:', two for the kana, so the backslash is at 6, though
    // it is the eighth byte.
    QTest::newRow("columns after Japanese characters") << pilot("#M\r\nS:'\x82\xa0\x82\xa0\\q'\r\n"_ba) << u"3:6:escape"_s;
    QTest::newRow("problems of lines far apart")
        << pilot("#M\r\n"_ba + "W:300\r\n"_ba + QByteArray("W:1\r\n").repeated(5000) + "\x82\xa0\r\nE:2\r\n"_ba)
        << u"3:3:seconds 5004:1:unknown-command 5005:3:e-parameter"_s;

    // With no checksum line to point at, the problem goes to the last line, here the end marker.
    QTest::newRow("checksum missing") << start + "#M\r\n"_ba + end << u"3:1:checksum"_s;
    QTest::newRow("checksum not hexadecimal") << start + "#M\r\n"_ba + end + "CHCK_12G4\r\n"_ba << u"4:1:checksum"_s;
    QTest::newRow("checksum with three digits") << start + "#M\r\n"_ba + end + "CHCK_123\r\n"_ba << u"4:1:checksum"_s;
    QTest::newRow("checksum with text after it") << pilot("#M\r\n"_ba).chopped(2) + " \r\n"_ba << u"4:1:checksum"_s;
    QTest::newRow("checksum wrong") << start + "#M\r\n"_ba + end + "CHCK_0000\r\n"_ba << u"4:1:checksum"_s;
    QTest::newRow("checksum in lower case")
        << start + "#\x82\xa0\r\n"_ba + end + "CHCK_" + checksum_line("#\x82\xa0\r\n"_ba).sliced(5).toLower() << u""_s;
    QTest::newRow("body changed after the save") << start + "#N\r\n"_ba + end + checksum_line("#M\r\n"_ba) << u"4:1:checksum"_s;

    QTest::newRow("start marker missing") << "#M\r\n"_ba + end + checksum_line("#M\r\n"_ba) << u"1:1:markers"_s;
    QTest::newRow("end marker missing") << start + "#M\r\n"_ba + checksum_line("#M\r\n"_ba) << u"3:1:markers"_s;
    // The missing start marker is reported on the first line, the missing end marker and checksum
    // on the last.
    QTest::newRow("plain text file") << "#M\r\nW:30\r\n"_ba << u"1:1:markers 2:1:markers 2:1:checksum"_s;
    QTest::newRow("empty file") << QByteArray() << u"1:1:markers 1:1:markers 1:1:checksum"_s;

    // What a save and an open would not keep where it stands.
    const QByteArray glued_start = "'x### PILOT START ### 3\r\n#M\r\n"_ba;
    // A glued start marker does not count as one, so 1:1:markers comes too. The body then runs
    // from the top of the file, and the checksum, taken over glued_start whole, matches.
    QTest::newRow("start marker glued to a line") << glued_start + end + checksum_line(glued_start)
                                                  << u"1:1:markers 1:3:glued-marker"_s;
    QTest::newRow("empty lines in the body, each") << pilot("\r\n#M\r\n\r\n"_ba) << u"2:1:empty-line 4:1:empty-line"_s;
    // Lines outside the markers stay out of the sum: the checksum of the body alone still matches.
    QTest::newRow("lines outside the markers")
        << "'before\r\n"_ba + pilot("#M\r\n"_ba) + "'after\r\n"_ba << u"1:1:outside-frame 6:1:outside-frame"_s;
    QTest::newRow("line between the end marker and the checksum")
        << start + "#M\r\n"_ba + end + "'x\r\n"_ba + checksum_line("#M\r\n"_ba) << u"4:1:outside-frame"_s;
    QTest::newRow("empty line outside the markers is not a problem") << pilot("#M\r\n"_ba) + "\r\n"_ba << u""_s;
    // The whole file reads as one line, and its first LF is at column 22, after the 21 characters
    // of the start marker. The bad seconds, the trailing comma and the wrong checksum are not
    // reported besides.
    QTest::newRow("LF line ends, said once") << "### PILOT START ### 3\nW:300\nJ:1,'a',B,\n### PILOT END ###\nCHCK_0000\n"_ba
                                            << u"1:22:lf-line-ends"_s;
    QTest::newRow("LF line ends after a CR LF line")
        << start + "W:300\nO:x\nL:A\n"_ba << u"2:6:lf-line-ends"_s;
}

void tst_file_checker::file_rules()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, problems);
    QCOMPARE(found(check_script_file(file)), problems);
}

void tst_file_checker::mismatch_names_the_body_sum()
{
    const FileCheck check = check_script_file(start + "O:\r\n"_ba + end + "CHCK_0000\r\n"_ba);
    QCOMPARE(check.problems.size(), 2); // missing-name, checksum
    const Problem &checksum = check.problems.last();
    QCOMPARE(checksum.code, ProblemCode::checksum);
    // The problem carries the sum worked out from the body, not the 0 written in the file. The
    // final LF is not in it: with its 10 the sum would be 0xA0.
    QCOMPARE(checksum.number, 0x96); // O, colon and CR: 79 + 58 + 13
}

void tst_file_checker::new_problems_in_both_languages_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("japanese");

    QTest::newRow("glued end marker") << start + "#M\r\nE:"_ba + end + checksum_line("#M\r\nE:"_ba) << u"glued-marker"_s
                                      << u"the end marker is glued to this line: no line break before it"_s
                                      << u"終了行「### PILOT END ###」がこの行につながっています（前に改行がありません）"_s;
    QTest::newRow("glued start marker") << "#M### PILOT START ### 3\r\n"_ba + end + checksum_line({}) << u"glued-marker"_s
                                        << u"the start marker is glued to this line: no line break before it"_s
                                        << u"開始行「### PILOT START ### 3」がこの行につながっています（前に改行がありません）"_s;
    QTest::newRow("empty line") << pilot("#M\r\n\r\n"_ba) << u"empty-line"_s
                                << u"empty line: it is dropped when the file is opened again"_s
                                << u"空行はファイルを開き直すと消えます"_s;
    QTest::newRow("LF line ends") << "#M\nO:\n"_ba << u"lf-line-ends"_s
                                  << u"the lines end with LF alone, not CR LF: the editor reads them as one line"_s
                                  << u"行末が LF だけで CR LF ではありません（エディタでは 1 行として読まれます）"_s;
    QTest::newRow("outside the markers") << pilot("#M\r\n"_ba) + "O:\r\n"_ba << u"outside-frame"_s
                                         << u"this line stands outside the markers: a save moves it inside"_s
                                         << u"この行は開始行と終了行の外にあります（保存すると本文の中に移ります）"_s;
    QTest::newRow("J's trailing comma") << pilot("#M\r\n:OK\r\nJ:60,'a',OK,\r\n"_ba) << u"syntax"_s
                                        << u"the line ends with a \",\" and no pair after it"_s
                                        << u"行末の「,」の後に文字列とラベルがありません"_s;
}

// Each new problem alone in its file, with its severity and both texts.
void tst_file_checker::new_problems_in_both_languages()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, code);
    QFETCH(QString, english);
    QFETCH(QString, japanese);
    QList<Problem> problems = check_script_file(file).problems;
    // A file may have other problems too, as a glued start marker also gives a markers problem.
    // Only the row's code is kept, and the size check makes sure that problems[0] exists.
    problems.removeIf([&code](const Problem &problem) { return code_name(problem.code) != code; });
    QCOMPARE(problems.size(), 1);
    // Only these two codes are warnings; the other codes in the rows are errors.
    const bool warning = code == u"empty-line" || code == u"outside-frame";
    QCOMPARE(problems[0].severity(), warning ? Severity::warning : Severity::error);
    QCOMPARE(problem_message(problems[0]), english);
    // The message is built inside the call, since a text made before it would already be in
    // English.
    QCOMPARE(in_japanese([&] { return problem_message(problems[0]); }), japanese);
}

void tst_file_checker::a_duplicate_names_the_first_line_in_the_file()
{
    const FileCheck check = check_script_file(pilot("#M\r\n:A\r\n'x\r\nL:A\r\n\r\n:A\r\n"_ba));
    QCOMPARE(found(check), u"6:1:empty-line 7:2:duplicate-label"_s);
    // Problem lines count from 0, and so does this number: the first :A, after the start marker
    // and #M, is index 2.
    QCOMPARE(check.problems.last().number, 2); // the file's third line
    QCOMPARE(check.texts.value(6), u":A"_s);
}

// A file's lines are checked without asking the codec which characters it
// could not store: this holds because every character it decodes it encodes.
// Every byte and every lead byte with every second byte, decoded as a file
// is read.
void tst_file_checker::decoded_text_holds_no_unstorable_character_but_carried_bytes()
{
    QByteArray line;
    // Reads line by reference, so line must be set before each call. Both lists must name the same
    // positions, which means that the only characters the codec could not store are the carried
    // bytes.
    const auto check = [&] {
        const QString text = ReadScript::decode_line(line);
        const QList<LineSpan> unstorable = unstorable_characters(text);
        const QList<LineSpan> carried = carried_bytes(text);
        // The sizes are compared first, so that the loop below can index both lists with one
        // counter. On failure the bytes of the line are printed in hex.
        QVERIFY2(unstorable.size() == carried.size(), line.toHex(' ').constData());
        for (qsizetype i = 0; i < carried.size(); ++i)
            QCOMPARE(unstorable[i].position, carried[i].position);
    };
    for (int lead = 0; lead < 256; ++lead) {
        // CR ends a line, so a decoded line never holds one; the same goes for the second byte
        // below.
        if (lead == '\r')
            continue;
        // Lead bytes are tried alone as well, as at the end of a line where no second byte
        // follows.
        line = QByteArray(1, char(lead));
        check();
        if (!cp932::is_lead_byte(uchar(lead)))
            continue;
        for (int trail = 0; trail < 256; ++trail) {
            if (trail == '\r')
                continue;
            line = QByteArray(1, char(lead)) + char(trail);
            check();
        }
    }
}

QTEST_APPLESS_MAIN(tst_file_checker)
#include "tst_file_checker.moc"
