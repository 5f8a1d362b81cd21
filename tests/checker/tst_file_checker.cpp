/*
 * Checks check_script_file() on whole pilot files held as bytes. The builders at the top join
 * start marker, body, end marker and a checksum line worked out by a separate reference function,
 * so a row can leave out or spoil one part at a time. found() flattens the reported problems to
 * one string of 1-based places and code names, and file_rules() compares that string in full, so a
 * surplus problem fails a row as well as a lacking one.
 */
#include "checker/file_checker.h"
#include "tests/support/reference_checksum.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QByteArray start = "### PILOT START ### 3\r\n"_ba;
const QByteArray end = "### PILOT END ###\r\n"_ba;

// Pads to four digits, the width the checker asks for: a sum of 0x96 gives CHCK_0096.
QByteArray checksum_line(QByteArrayView body)
{
    return "CHCK_" + QByteArray::number(reference_checksum(body), 16).toUpper().rightJustified(4, '0') + "\r\n";
}

// A file as the editor writes it, built from its parts here.
QByteArray pilot(const QByteArray &body)
{
    return start + body + end + checksum_line(body);
}

QString found(const FileCheck &check)
{
    QStringList out;
    for (const Problem &problem : check.problems) {
        // value() yields an empty string for a line outside texts, so a problem reported on an
        // empty file can still be listed.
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
};

void tst_file_checker::file_rules_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("problems");

    QTest::newRow("as the editor writes it") << pilot("#M\r\nW:30\r\n"_ba) << u""_s;
    QTest::newRow("empty script") << pilot({}) << u""_s;
    QTest::newRow("no break after the checksum") << pilot("#M\r\n"_ba).chopped(2) << u""_s;
    QTest::newRow("Japanese body") << pilot("#\x83\x81\x83\x6A\x83\x85\x81\x5B\r\nS:'\x82\xa0'\r\n"_ba) << u""_s;
    // The end marker stands on the same line as O: and is reported as its parameter, yet the
    // markers and the checksum still pass.
    QTest::newRow("last line without a break")
        << start + "#M\r\nO:"_ba + end + checksum_line("#M\r\nO:"_ba) << u"3:3:o-parameter"_s;

    // Lines are counted in the file: the start marker is line 1, empty lines count.
    QTest::newRow("script lines counted in the file") << pilot("#M\r\n\r\nW:300\r\n"_ba) << u"4:3:seconds"_s;
    QTest::newRow("lone CR breaks a line") << pilot("#M\rW:300\r\n"_ba) << u"3:3:seconds"_s;
    QTest::newRow("LF alone stays in the line") << pilot("#M\r\nW:3\n00\r\n"_ba) << u"3:3:seconds"_s;
    QTest::newRow("bytes that are not CP932") << pilot("#M\r\nS:'a\x80'\r\n"_ba) << u"3:5:not-cp932"_s;

    QTest::newRow("checksum missing") << start + "#M\r\n"_ba + end << u"3:1:checksum"_s;
    QTest::newRow("checksum not hexadecimal") << start + "#M\r\n"_ba + end + "CHCK_12G4\r\n"_ba << u"4:1:checksum"_s;
    QTest::newRow("checksum with three digits") << start + "#M\r\n"_ba + end + "CHCK_123\r\n"_ba << u"4:1:checksum"_s;
    QTest::newRow("checksum with text after it") << pilot("#M\r\n"_ba).chopped(2) + " \r\n"_ba << u"4:1:checksum"_s;
    QTest::newRow("checksum wrong") << start + "#M\r\n"_ba + end + "CHCK_0000\r\n"_ba << u"4:1:checksum"_s;
    // sliced(5) drops CHCK_, so only the digits are lowered.
    QTest::newRow("checksum in lower case")
        << start + "#\x82\xa0\r\n"_ba + end + "CHCK_" + checksum_line("#\x82\xa0\r\n"_ba).sliced(5).toLower() << u""_s;
    QTest::newRow("body changed after the save") << start + "#N\r\n"_ba + end + checksum_line("#M\r\n"_ba) << u"4:1:checksum"_s;

    QTest::newRow("start marker missing") << "#M\r\n"_ba + end + checksum_line("#M\r\n"_ba) << u"1:1:markers"_s;
    QTest::newRow("end marker missing") << start + "#M\r\n"_ba + checksum_line("#M\r\n"_ba) << u"3:1:markers"_s;
    // There are two lines only: the missing start is reported on the first, the missing end and
    // checksum on the last.
    QTest::newRow("plain text file") << "#M\r\nW:30\r\n"_ba << u"1:1:markers 2:1:markers 2:1:checksum"_s;
    QTest::newRow("empty file") << QByteArray() << u"1:1:markers 1:1:markers 1:1:checksum"_s;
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
    // The number is the sum of the body, not the 0000 read from the file; the final LF is not in
    // it, or it would be 0xA0.
    QCOMPARE(checksum.number, 0x96); // O, colon and CR: 79 + 58 + 13
}

QTEST_APPLESS_MAIN(tst_file_checker)
#include "tst_file_checker.moc"
