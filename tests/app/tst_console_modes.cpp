/*
 * Runs the real program's console modes on small scripts and compares output, messages and exit
 * status. init() gives each test and row a fresh temporary folder, write() and path() place files
 * in it, and run() starts the program without a display. Where the editor and the console must
 * agree, an EditorWindow in this process saves or opens the same text, with FakeDialogs answering
 * its file questions. The expected checksums, lines and columns belong to the exact bytes of each
 * script, so a changed body needs them worked out again.
 */
#include "checker/ui/problem_marks.h"
#include "editor/ui/editor_window.h"
#include "editor/ui/script_text_edit.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/loud_failure.h"
#include "tests/support/program_run.h"
#include "tests/support/reference_pilot.h"
#include "tests/support/test_files.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// The real program, with a locale and without a display.
ProgramRun run(const QStringList &arguments, const QString &locale = u"C.UTF-8"_s, const QString &output_file = {},
               const QString &input_file = {})
{
    // The changes go into a copy. This process opens EditorWindows of its own and may need another
    // platform plugin than the one set here.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"DISPLAY"_s);
    environment.remove(u"WAYLAND_DISPLAY"_s);
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s); // a window would fail here
    environment.insert(u"LC_ALL"_s, locale);
    return run_program(QStringLiteral(PELMOMEN_PROGRAM), arguments, environment, 60000, output_file, input_file);
}

// A character device such as /dev/full, not a file left in its place.
bool is_device(const char *path)
{
    struct stat st {};
    // stat() fails on a missing path and the result is then false, so the caller skips its test
    // instead of using a regular file of that name.
    return ::stat(path, &st) == 0 && S_ISCHR(st.st_mode);
}

const QByteArray start = "### PILOT START ### 3\r\n"_ba;
const QByteArray end = "### PILOT END ###\r\n"_ba;

} // namespace

// Qt Test runs the private slots as test functions, and a slot whose name ends in _data supplies
// the rows for its namesake. The rows are made before init() runs, when dir is not yet the row's
// folder, so they hold bare names and the test function turns them into paths.
class tst_console_modes : public QObject {
    Q_OBJECT
private slots:
    void init();
    void check_prints_problems_and_exits_data();
    void check_prints_problems_and_exits();
    void check_goes_on_past_a_file_it_cannot_read();
    void the_systems_reasons_are_in_the_locales_language_data();
    void the_systems_reasons_are_in_the_locales_language();
    void check_speaks_japanese_under_a_japanese_locale();
    void check_counts_columns_in_the_unit_asked_data();
    void check_counts_columns_in_the_unit_asked();
    void a_dash_is_standard_input_and_output();
    void a_script_named_in_shift_jis_is_read_by_its_bytes();
    void wrong_arguments_exit_2_data();
    void wrong_arguments_exit_2();
    void pack_then_unpack_gives_the_text_back();
    void pack_writes_the_bytes_of_the_editors_save();
    void saved_and_opened_twice_keeps_its_bytes_data();
    void saved_and_opened_twice_keeps_its_bytes();
    void pack_stops_on_a_character_cp932_cannot_hold();
    void pack_stops_on_bytes_that_are_not_utf8();
    void unpack_stops_on_bytes_that_are_not_cp932();
    void a_file_named_with_a_placeholder_is_named_as_it_is();
    void unpack_names_the_lines_whose_bytes_text_cannot_keep();
    void endless_input_is_refused_data();
    void endless_input_is_refused();
    void pack_leaves_a_named_pipe_as_it_is();
    void output_that_cannot_be_written_is_a_failure_data();
    void output_that_cannot_be_written_is_a_failure();

private:
    // Returns the full path, or an empty string when the file could not be written.
    QString write(const QString &name, const QByteArray &bytes);
    QString path(const QString &name) const { return dir->filePath(name); }
    // Replacing or destroying this object removes the folder with all it holds.
    std::unique_ptr<QTemporaryDir> dir;
};

void tst_console_modes::init()
{
    fail_on_warnings();
    // The old folder, if there is one, is deleted when the new one takes its place. The current
    // folder may be that old one, so a test that uses bare names has to call QDir::setCurrent()
    // first.
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

QString tst_console_modes::write(const QString &name, const QByteArray &bytes)
{
    return put_file(path(name), bytes) ? path(name) : QString();
}

void tst_console_modes::check_prints_problems_and_exits_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("status");

    // Checksums: "#M" CR LF is 0x23 + 0x4D + 13 = 0x7D; "W:30" CR LF adds 87 + 58 + 51 + 48 + 13.
    QTest::newRow("clean") << start + "#M\r\nW:30\r\n"_ba + end + "CHCK_017E\r\n"_ba << u""_s << 0;
    // Warnings alone leave the status at 0. The sum is 125 for "#M" and its CR, plus 79 + 58 + 120
    // + 13 = 270 for the second line: 395, or 0x18B.
    QTest::newRow("warnings only") << start + "#M\r\nO:x\r\n"_ba + end + "CHCK_018B\r\n"_ba
                                   << u"F:3:3: warning: O takes no parameter [o-parameter]\n"_s << 0;
    // The problems come in line order, the checksum line last. The empty line adds just its CR to
    // the sum: 125 + 13 + 451 + 305 = 894, or 0x37E.
    QTest::newRow("errors in the order of the lines")
        << start + "#M\r\n\r\nL:NONE\r\nW:300\r\n"_ba + end + "CHCK_0000\r\n"_ba
        << u"F:3:1: warning: empty line: it is dropped when the file is opened again [empty-line]\n"
           u"F:4:3: error: no \":\" line defines the label \"NONE\" [undefined-label]\n"
           u"F:5:3: error: the seconds must be a whole number from 0 to 255 [seconds]\n"
           u"F:7:1: error: the checksum does not match the body, which sums to 037E [checksum]\n"_s
        << 1;
    // A double-byte character enters the sum as one 16-bit number, lead byte high: あ is 0x82A0, or
    // 33440. With 437 for the rest of its line and 125 for "#M" that makes 34002, or 0x84D2. In
    // the line, S:' takes columns 1 to 3 and あ 4 and 5, so the backslash is at 6.
    QTest::newRow("column in screen cells: あ is two")
        << start + "#M\r\nS:'\x82\xa0\\q'\r\n"_ba + end + "CHCK_84D2\r\n"_ba
        << u"F:3:6: error: a \"\\\" must be followed by n, r, m, \\ or a code from 0 to 255 [escape]\n"_s << 1;
    // Text without markers is still checked. The missing markers are warnings; it is the missing
    // checksum line that makes the status 1.
    QTest::newRow("plain text")
        << "#M\r\n"_ba << u"F:1:1: warning: no start marker line \"### PILOT START ### 3\" [markers]\n"
                          u"F:1:1: warning: no end marker line \"### PILOT END ###\" [markers]\n"
                          u"F:1:1: error: no checksum line (CHCK_) [checksum]\n"_s
        << 1;
}

void tst_console_modes::check_prints_problems_and_exits()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, output);
    QFETCH(int, status);
    const QString name = write(u"F"_s, file);
    QVERIFY(!name.isEmpty());
    // The script is named by the bare F, so the expected messages need no temporary path. The
    // child starts in this process's current folder.
    QVERIFY(QDir::setCurrent(dir->path()));
    const ProgramRun result = run({u"--check"_s, u"F"_s});
    QCOMPARE(QString::fromUtf8(result.out), output);
    QCOMPARE(result.status, status);
    QCOMPARE(result.err, QByteArray());
}

void tst_console_modes::check_goes_on_past_a_file_it_cannot_read()
{
    const QString good = write(u"good"_s, start + "#M\r\n"_ba + end + "CHCK_007D\r\n"_ba);
    const QString bad = write(u"bad"_s, start + "#M\r\nX\r\n"_ba + end + "CHCK_00E2\r\n"_ba);
    // The missing file comes first, so the output for bad shows that checking went on after it. A
    // file that cannot be read gives status 2, which outweighs the 1 for the error in bad.
    const ProgramRun result = run({u"--check"_s, path(u"missing"_s), good, bad});
    QCOMPARE(result.status, 2);
    QVERIFY(QString::fromUtf8(result.err).contains(path(u"missing"_s)));
    QCOMPARE(QString::fromUtf8(result.out), bad + u":3:1: error: unknown command: the line starts with none of "
                                                  u":, S:, R:, W:, L:, J:, ', P:, O:, E:, # [unknown-command]\n"_s);

    // With both files readable, the error in one of them is enough for status 1.
    const ProgramRun errors_only = run({u"--check"_s, good, bad});
    QCOMPARE(errors_only.status, 1);
    QCOMPARE(run({u"--check"_s, good, good}).status, 0);
}

void tst_console_modes::the_systems_reasons_are_in_the_locales_language_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("what"); // "missing" or "folder"
    QTest::addColumn<QString>("message");
    // The English reason is taken from strerror() rather than spelled out, because its wording
    // belongs to the C library.
    QTest::newRow("missing, English") << u"C.UTF-8"_s << u"missing"_s << u": cannot read: %1\n"_s.arg(QString::fromLocal8Bit(std::strerror(ENOENT)));
    QTest::newRow("missing, Japanese") << u"ja_JP.UTF-8"_s << u"missing"_s << u": 読み込めません: ファイルまたはフォルダーがありません\n"_s;
    QTest::newRow("a folder, English") << u"C.UTF-8"_s << u"folder"_s << u": cannot read: %1\n"_s.arg(QString::fromLocal8Bit(std::strerror(EISDIR)));
    QTest::newRow("a folder, Japanese") << u"ja_JP.UTF-8"_s << u"folder"_s << u": 読み込めません: ファイルではなくフォルダーです\n"_s;
}

void tst_console_modes::the_systems_reasons_are_in_the_locales_language()
{
    QFETCH(QString, locale);
    QFETCH(QString, what);
    QFETCH(QString, message);
    // Each row gets the folder, and nothing creates "missing", so path(what) is either a folder or
    // absent.
    QVERIFY(QDir(dir->path()).mkdir(u"folder"_s));
    const ProgramRun result = run({u"--check"_s, path(what)}, locale);
    QCOMPARE(result.status, 2);
    QCOMPARE(QString::fromUtf8(result.err), u"pelmomen: "_s + path(what) + message);
}

void tst_console_modes::check_speaks_japanese_under_a_japanese_locale()
{
    // The checksum is wrong on purpose and gives a second problem: the body sums to 125 + 305 =
    // 430, or 01AE, not 0000.
    const QString name = write(u"F"_s, start + "#M\r\nW:300\r\n"_ba + end + "CHCK_0000\r\n"_ba);
    const ProgramRun result = run({u"--check"_s, name}, u"ja_JP.UTF-8"_s);
    QCOMPARE(result.status, 1);
    const QStringList lines = QString::fromUtf8(result.out).split(u'\n', Qt::SkipEmptyParts);
    // Comparing the size first ends the test before lines[1] could be read out of range. The word
    // "error" and the code in brackets stay the same in both languages; only the sentence between
    // them is translated.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], name + u":3:3: error: 秒数は 0 から 255 までの整数で書いてください [seconds]"_s);
    QVERIFY(lines[1].endsWith(u" [checksum]"_s));
    QVERIFY(lines[1].contains(u"チェックサムが本文と一致しません"_s));
}

void tst_console_modes::check_counts_columns_in_the_unit_asked_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("column");
    // S:'あ<tab>ｶ\q': the bad escape after a full-width character, a tab and a half-width one.
    QTest::newRow("display by default: あ two, the tab to 8") << QStringList{} << 10;
    // S:' fills cells 1 to 3 and あ 4 and 5. The tab runs from 6 to 8, ｶ takes 9, and the backslash
    // stands at 10.
    QTest::newRow("display") << QStringList{u"--column-unit=display"_s} << 10;
    // Each character counts one, the tab too: あ is 4, the tab 5, ｶ 6 and the backslash 7.
    QTest::newRow("char") << QStringList{u"--column-unit=char"_s} << 7;
    // These are the bytes of the text as UTF-8: あ takes 4 to 6, the tab 7, ｶ 8 to 10, and the
    // backslash is 11. Counted in the Shift-JIS bytes of the file it would be 8.
    QTest::newRow("byte, of UTF-8") << QStringList{u"--column-unit=byte"_s} << 11;
}

void tst_console_modes::check_counts_columns_in_the_unit_asked()
{
    QFETCH(QStringList, options);
    QFETCH(int, column);
    const QString name = write(u"F"_s, start + "#M\r\nS:'\x82\xa0\t\xb6\\q'\r\n"_ba + end + "CHCK_8591\r\n"_ba);
    // The option stands after the file name, so the program has to accept it there.
    const ProgramRun result = run(QStringList{u"--check"_s, name} + options);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(QString::fromUtf8(result.out), u"%1:3:%2: error: a \"\\\" must be followed by n, r, m, \\ or a code from 0 to 255 [escape]\n"_s.arg(name).arg(column));
    QCOMPARE(result.status, 1);
}

void tst_console_modes::a_dash_is_standard_input_and_output()
{
    const QString script = write(u"F.TXT"_s, start + "#M\r\nW:300\r\n"_ba + end + "CHCK_0000\r\n"_ba);
    // The last argument of run() becomes the child's standard input, and messages then name the
    // script <stdin>.
    const ProgramRun checked = run({u"--check"_s, u"-"_s}, u"C.UTF-8"_s, {}, script);
    QCOMPARE(checked.status, 1);
    QVERIFY2(checked.out.startsWith("<stdin>:3:3: error: the seconds must be a whole number from 0 to 255 [seconds]\n"),
             checked.out.constData());

    // Unpacking does not judge the script: it exits 0 although the checksum is wrong and 300 is
    // out of range. Only the body comes out, without markers and with LF line ends.
    const ProgramRun unpacked = run({u"--unpack"_s, u"-"_s}, u"C.UTF-8"_s, {}, script);
    QCOMPARE(unpacked.status, 0);
    QCOMPARE(unpacked.out, "#M\nW:300\n"_ba);

    // --pack from standard input, to a file and to standard output, writes what it writes from a file.
    const QString text = write(u"in.txt"_s, u"#メニュー\nS:'ｶﾅ'\n"_s.toUtf8());
    // The result from file to file is the standard for the two runs that follow.
    QCOMPARE(run({u"--pack"_s, text, path(u"from_file.TXT"_s)}).status, 0);
    const ProgramRun from_input = run({u"--pack"_s, u"-"_s, path(u"from_input.TXT"_s)}, u"C.UTF-8"_s, {}, text);
    QCOMPARE(from_input.status, 0);
    QCOMPARE(file_bytes(path(u"from_input.TXT"_s)), file_bytes(path(u"from_file.TXT"_s)));
    const ProgramRun to_output = run({u"--pack"_s, u"-"_s, u"-"_s}, u"C.UTF-8"_s, {}, text);
    QCOMPARE(to_output.status, 0);
    QCOMPARE(to_output.err, QByteArray());
    QCOMPARE(to_output.out, file_bytes(path(u"from_file.TXT"_s)));
    QVERIFY(!QFile::exists(path(u"-"_s)));

    // Standard input that is not UTF-8 is named as such.
    const QString latin1 = write(u"latin1.txt"_s, "#M\nS:'\xe9'\n"_ba);
    const ProgramRun refused = run({u"--pack"_s, u"-"_s, u"-"_s}, u"C.UTF-8"_s, {}, latin1);
    QCOMPARE(refused.status, 1);
    QVERIFY2(refused.err.startsWith("<stdin>:2: bytes that are not UTF-8"), refused.err.constData());
    QCOMPARE(refused.out, QByteArray());
}

// テスト.TXT in Shift-JIS bytes, as a shell passes it: Qt read the name as
// UTF-8 and looked for another file.
void tst_console_modes::a_script_named_in_shift_jis_is_read_by_its_bytes()
{
    // The literal is split after \x83 because a hexadecimal escape takes every hex digit that
    // follows, and the e would join it. X and g are not hex digits, so the other two need no
    // split.
    const QByteArray name = "\x83" "e\x83X\x83g.TXT"_ba;
    // The shell writes the name, checks and unpacks it, and removes it, which Qt's clean-up could not.
    const QString shell = uR"sh(cd "$1" && printf '%s' "$2" > "$(printf '\203e\203X\203g.TXT')" && "$0" --check *.TXT;
                              "$0" --unpack *.TXT; rm -f *.TXT)sh"_s;
    QVERIFY(QDir::setCurrent(dir->path()));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    // The script is plain ASCII, so it passes unchanged as an argument.
    const QString script = QString::fromLatin1(start + "#M\r\nW:300\r\n"_ba + end + "CHCK_0000\r\n"_ba);
    // In the command $0 is the program, $1 the folder and $2 the script. The octal \203 is the
    // byte 0x83, and *.TXT hands the name on as raw bytes. A semicolon follows --check because it
    // exits 1 here, and && would skip --unpack. The shell's own status is that of rm, so only the
    // outputs are compared.
    const ProgramRun result = run_program(u"/bin/sh"_s, {u"-c"_s, shell, QStringLiteral(PELMOMEN_PROGRAM), dir->path(), script},
                                          environment, 60000);
    QCOMPARE(result.err, QByteArray());
    QVERIFY2(result.out.startsWith(name + ":3:3: error: the seconds must be a whole number from 0 to 255 [seconds]\n"),
             result.out.constData());
    QVERIFY2(result.out.endsWith("#M\nW:300\n"), result.out.constData());
}

void tst_console_modes::wrong_arguments_exit_2_data()
{
    // --check needs at least one file, --unpack exactly one and --pack exactly two. Nothing
    // creates a, b or c: the count alone decides.
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("check without files") << QStringList{u"--check"_s};
    QTest::newRow("unpack without a file") << QStringList{u"--unpack"_s};
    QTest::newRow("unpack of two files") << QStringList{u"--unpack"_s, u"a"_s, u"b"_s};
    QTest::newRow("pack without its output") << QStringList{u"--pack"_s, u"a"_s};
    QTest::newRow("pack of three") << QStringList{u"--pack"_s, u"a"_s, u"b"_s, u"c"_s};
}

void tst_console_modes::wrong_arguments_exit_2()
{
    QFETCH(QStringList, arguments);
    const ProgramRun result = run(arguments);
    QCOMPARE(result.status, 2);
    QVERIFY(result.err.contains("--help"));
    QVERIFY(result.out.isEmpty());
}

void tst_console_modes::pack_then_unpack_gives_the_text_back()
{
    // CP932 has no code for U+240A, yet --pack accepts it here and --unpack gives it back, so it
    // must stay exempt from the refusal that other such characters meet. The \\n in the string is
    // a backslash and an n, not a line break.
    const QString text = u"#メニュー\n:START\nS:'don't, \\n'\nR:60,'ﾛｸﾞｲﾝ:',START\n'comment \u240A with an LF\nJ:5,'a',START\n"_s;
    const QString in = write(u"in.txt"_s, text.toUtf8());
    const ProgramRun packed = run({u"--pack"_s, in, path(u"out.TXT"_s)});
    QCOMPARE(packed.status, 0);
    QCOMPARE(packed.err, QByteArray());
    const ProgramRun unpacked = run({u"--unpack"_s, path(u"out.TXT"_s)});
    QCOMPARE(unpacked.status, 0);
    QCOMPARE(QString::fromUtf8(unpacked.out), text);

    // CR LF line ends come back as LF.
    const QString crlf = write(u"crlf.txt"_s, "#M\r\nW:30\r\n"_ba);
    QCOMPARE(run({u"--pack"_s, crlf, path(u"crlf.TXT"_s)}).status, 0);
    QCOMPARE(run({u"--unpack"_s, path(u"crlf.TXT"_s)}).out, "#M\nW:30\n"_ba);
}

void tst_console_modes::pack_writes_the_bytes_of_the_editors_save()
{
    const QString text = u"#ＭＹメニュー\n:A\nS:'ｶﾅ and \\27'\nL:A\nE:"_s; // no break after the last line
    // The window refers to dialogs, so dialogs is declared first: locals are destroyed in reverse
    // order.
    FakeDialogs dialogs;
    EditorWindow window(dialogs);
    window.script_box()->setPlainText(text);
    // The typed text has no file yet, so save() asks for a name. The answer must be in place
    // before the call.
    dialogs.file_answers = {path(u"saved.TXT"_s)};
    window.save();
    QVERIFY(dialogs.messages.isEmpty());
    QFile saved(path(u"saved.TXT"_s));
    QVERIFY(saved.open(QIODevice::ReadOnly));

    const QString in = write(u"in.txt"_s, text.toUtf8());
    // The last line of the text has no break, so the window and --pack have to supply the same
    // ending for the files to match.
    QCOMPARE(run({u"--pack"_s, in, path(u"packed.TXT"_s)}).status, 0);
    QFile packed(path(u"packed.TXT"_s));
    QVERIFY(packed.open(QIODevice::ReadOnly));
    QCOMPARE(packed.readAll(), saved.readAll());
}

namespace {

// The window's marks as "LINE:code", lines counted in the file (the start
// marker is line 1), as --check counts them.
QStringList marks_of(EditorWindow &window)
{
    QStringList marks;
    // problem.line counts body lines from 0, so the first one becomes 2 and the third, index 2,
    // becomes 4.
    for (const Problem &problem : window.script_box()->findChild<ProblemMarks *>()->checker().problems())
        marks.append(u"%1:%2"_s.arg(problem.line + 2).arg(code_name(problem.code)));
    return marks;
}

// --check's output as "LINE:code".
QStringList checked(const QByteArray &out)
{
    QStringList found;
    for (const QString &line : QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts)) {
        // The file's name must hold no colon, since the field after the first one is taken as the
        // line. "F:3:3: warning: O takes no parameter [o-parameter]" gives "3:o-parameter":
        // section() takes what follows the last bracket opened, and chopped() drops the closing
        // one.
        const QStringList fields = line.split(u':');
        found.append(fields.value(1) + u':' + line.section(u'[', -1).chopped(1));
    }
    return found;
}

} // namespace

void tst_console_modes::saved_and_opened_twice_keeps_its_bytes_data()
{
    // text is what the user types, with LF; body is what must stand between the markers, with CR
    // LF.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("last line typed without Enter") << u"#M\n'xyz"_s << "#M\r\n'xyz\r\n"_ba;
    QTest::newRow("one line without Enter") << u"E:"_s << "E:\r\n"_ba;
    // A break already there is not doubled, so no empty line arises before the end marker.
    QTest::newRow("last line ended by Enter") << u"#M\nS:'a'\nE:\n"_s << "#M\r\nS:'a'\r\nE:\r\n"_ba;
    // No text gives an empty body: no break is added to it.
    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("problems, the last line open") << u"#M\nJ:60,'a',OK,\n:OK\nE:2"_s << "#M\r\nJ:60,'a',OK,\r\n:OK\r\nE:2\r\n"_ba;
    // The marker's words inside a line are body text. A search for them that ignored line starts
    // would cut the body here.
    QTest::newRow("a marker typed at a line's end") << u"#M\nE:### PILOT END ###"_s << "#M\r\nE:### PILOT END ###\r\n"_ba;
    // The second byte of ー is 0x5B, which alone would be an ASCII bracket, so double-byte
    // characters must be read in pairs.
    QTest::newRow("double-byte last line") << u"#ＭＹメニュー\nS:'ｶﾅ'"_s
                                           << "#\x82\x6C\x82\x78\x83\x81\x83\x6A\x83\x85\x81\x5B\r\nS:'\xB6\xC5'\r\n"_ba;
}

// Through the window's save and through --pack, the file holds the end marker
// on a line of its own; opened and saved again it keeps every byte, and
// --check of it says what the window's marks say.
void tst_console_modes::saved_and_opened_twice_keeps_its_bytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, body);
    const QByteArray expected = reference_pilot_file(body);
    FakeDialogs dialogs;
    EditorWindow window(dialogs);
    window.script_box()->setPlainText(text);
    // Taken before the first save, as the standard for the comparison at the end.
    const QStringList typed_marks = marks_of(window);
    dialogs.file_answers = {path(u"first.TXT"_s)};
    QCOMPARE(window.save(), EditorWindow::SaveResult::saved);
    QCOMPARE(file_bytes(path(u"first.TXT"_s)), expected);

    const QString in = write(u"in.txt"_s, text.toUtf8());
    QCOMPARE(run({u"--pack"_s, in, path(u"packed.TXT"_s)}).status, 0);
    QCOMPARE(file_bytes(path(u"packed.TXT"_s)), expected);

    for (const QString &name : {u"first.TXT"_s, u"packed.TXT"_s}) {
        const QString again = name + u".again"_s;
        // open() takes the first answer and save() the second, so their order matters.
        dialogs.file_answers = {path(name), path(again)};
        window.open();
        QCOMPARE(window.save(), EditorWindow::SaveResult::saved);
        QVERIFY(dialogs.messages.isEmpty());
        QCOMPARE(file_bytes(path(again)), expected);
        // The file has both markers and a right checksum, so --check has nothing to add to the
        // window's marks. The lists are compared in order, not just by content.
        QCOMPARE(checked(run({u"--check"_s, path(again)}).out), marks_of(window));
    }
    // Opening gave the last line its break: nothing else changed for the checker.
    QCOMPARE(marks_of(window), typed_marks);
}

void tst_console_modes::pack_stops_on_a_character_cp932_cannot_hold()
{
    const QString in = write(u"in.txt"_s, u"#M\nS:'\U0001F600\u00A0'\n"_s.toUtf8());
    // The output exists beforehand, so a --pack that emptied it before converting the text would
    // be noticed.
    const QString out = write(u"out.TXT"_s, "kept"_ba);
    // S:' is characters 1 to 3, the emoji 4 and the no-break space 5. Counted in UTF-16 units the
    // emoji would take two, and the space would be 6.
    const ProgramRun result = run({u"--pack"_s, in, out});
    QCOMPARE(result.status, 1);
    // By code point, as the window names them: the no-break space cannot be seen.
    QCOMPARE(QString::fromUtf8(result.err), in + u":2: \"\U0001F600\" U+1F600 (character 4), U+00A0 (character 5) cannot be stored in Shift-JIS (CP932)\n"
                                                 u"pelmomen: nothing was written\n"_s);
    const ProgramRun japanese = run({u"--pack"_s, in, out}, u"ja_JP.UTF-8"_s);
    QCOMPARE(QString::fromUtf8(japanese.err), in + u":2: 「\U0001F600」U+1F600 (4 文字目)、U+00A0 (5 文字目) は Shift-JIS (CP932) で保存できません\n"
                                                   u"pelmomen: 何も書き込んでいません\n"_s);
    QCOMPARE(file_bytes(out), "kept"_ba);

    // A refusal must not leave a new, empty file behind either.
    QCOMPARE(run({u"--pack"_s, in, path(u"new.TXT"_s)}).status, 1);
    QVERIFY(!QFile::exists(path(u"new.TXT"_s)));
}

void tst_console_modes::pack_stops_on_bytes_that_are_not_utf8()
{
    // 0xFF occurs nowhere in UTF-8. Lines are counted in the text itself, which has no start
    // marker, so the bad one is 3.
    const QString in = write(u"in.txt"_s, "#M\nW:30\nS:'\xff'\n"_ba);
    const ProgramRun result = run({u"--pack"_s, in, path(u"out.TXT"_s)});
    QCOMPARE(result.status, 1);
    QVERIFY2(result.err.contains(in.toUtf8() + ":3:"), result.err.constData());
    QVERIFY(!QFile::exists(path(u"out.TXT"_s)));
}

void tst_console_modes::unpack_stops_on_bytes_that_are_not_cp932()
{
    const QString in = write(u"in.TXT"_s, start + "#M\r\n\r\nS:'\x80'\r\n"_ba + end + "CHCK_0000\r\n"_ba);
    const ProgramRun result = run({u"--unpack"_s, in});
    QCOMPARE(result.status, 1);
    QVERIFY2(result.err.contains(in.toUtf8() + ":4:"), result.err.constData());
    QVERIFY(result.out.isEmpty());
}

// The line's number went into a name holding %2: "in4.TXT:%2:".
void tst_console_modes::a_file_named_with_a_placeholder_is_named_as_it_is()
{
    const QString in = write(u"in%2.TXT"_s, start + "#M\r\n\r\nS:'\x80'\r\n"_ba + end + "CHCK_0000\r\n"_ba);
    const ProgramRun result = run({u"--unpack"_s, in});
    QCOMPARE(result.status, 1);
    // The expected text is joined with +, which leaves the %2 in the name alone, where a later
    // arg() would replace it.
    QCOMPARE(QString::fromUtf8(result.err), in + u":4: bytes that are not Shift-JIS (CP932); nothing was written\n"_s);
    const ProgramRun japanese = run({u"--unpack"_s, in}, u"ja_JP.UTF-8"_s);
    QCOMPARE(QString::fromUtf8(japanese.err), in + u":4: Shift-JIS (CP932) の文字ではないバイトがあります。何も書き出していません\n"_s);
}

// ED 40 and FA 5C, 87 90 and 81 E0 read as one character each; packed, the
// text gives the codec's code, so the round trip changed the file without a word.
void tst_console_modes::unpack_names_the_lines_whose_bytes_text_cannot_keep()
{
    const QString in = write(u"in.TXT"_s, start + "#M\r\n\r\nS:'\xed\x40\x87\x90\xed\x40'\r\nS:'\xfa\x5c\x81\xe0'\r\nS:'\x82\xa0'\r\n"_ba
                                                + end + "CHCK_0000\r\n"_ba);
    const ProgramRun result = run({u"--unpack"_s, in});
    // The warning does not make the run fail. It goes to standard error, so the text on standard
    // output can still be piped on.
    QCOMPARE(result.status, 0);
    QCOMPARE(QString::fromUtf8(result.out), u"#M\nS:'纊≒纊'\nS:'纊≒'\nS:'あ'\n"_s);
    QCOMPARE(QString::fromUtf8(result.err),
             in + u":4: warning: UTF-8 text cannot keep the bytes of this line: when packed, ED 40 becomes FA 5C, 87 90 becomes 81 E0\n"_s);

    const ProgramRun japanese = run({u"--unpack"_s, in}, u"ja_JP.UTF-8"_s);
    QCOMPARE(QString::fromUtf8(japanese.err),
             in + u":4: 警告: UTF-8 のテキストでは元のバイトを残せません。--pack では ED 40 は FA 5C に、87 90 は 81 E0 になります\n"_s);
    QCOMPARE(japanese.status, 0);
}

// /dev/zero never ends: --pack read it until the memory ran out, and
// --unpack and --check took it for an empty file.
void tst_console_modes::endless_input_is_refused_data()
{
    QTest::addColumn<QStringList>("arguments");
    // out.TXT is a bare name and would land in the current folder, which the test sets to its own.
    QTest::newRow("pack") << QStringList{u"--pack"_s, u"/dev/zero"_s, u"out.TXT"_s};
    QTest::newRow("unpack") << QStringList{u"--unpack"_s, u"/dev/zero"_s};
    QTest::newRow("check") << QStringList{u"--check"_s, u"/dev/zero"_s};
}

void tst_console_modes::endless_input_is_refused()
{
    QFETCH(QStringList, arguments);
    if (!is_device("/dev/zero"))
        QSKIP("needs /dev/zero, a device that never ends");
    QVERIFY(QDir::setCurrent(dir->path()));
    // The device never gives an end of file, so the program has to stop by itself at its size
    // limit.
    const ProgramRun result = run(arguments);
    QCOMPARE(result.status, 2);
    QVERIFY2(result.err.contains("/dev/zero: cannot read: the file is larger than 512 MB"), result.err.constData());
    QVERIFY(result.out.isEmpty());
    QVERIFY(!QFile::exists(path(u"out.TXT"_s)));
}

void tst_console_modes::pack_leaves_a_named_pipe_as_it_is()
{
    const QString in = write(u"in.txt"_s, "#M\n"_ba);
    const QString pipe = path(u"pipe.TXT"_s);
    QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    // Opening a pipe for writing normally waits for a reader, and this one has none, so --pack has
    // to refuse it without waiting.
    const ProgramRun result = run({u"--pack"_s, in, pipe});
    QCOMPARE(result.status, 2);
    QVERIFY2(result.err.contains(pipe.toUtf8() + ": cannot write: not a file (a device, a pipe or a socket)"),
             result.err.constData());
    struct stat st {};
    // Still a pipe: a new file renamed over the name would show here as a regular file.
    QVERIFY(::stat(QFile::encodeName(pipe).constData(), &st) == 0 && S_ISFIFO(st.st_mode));
}

// The output on a full disk: it exited 0 without a word, as if all was printed.
// The help and the version take the file as any other mode does, and ignore it.
void tst_console_modes::output_that_cannot_be_written_is_a_failure_data()
{
    QTest::addColumn<QString>("mode");
    // Arguments that follow the input file; --pack needs the dash there as its OUT.
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("message");
    QTest::newRow("unpack") << u"--unpack"_s << QStringList() << u"C.UTF-8"_s << u"cannot write to standard output"_s;
    QTest::newRow("check of a script with a problem") << u"--check"_s << QStringList() << u"C.UTF-8"_s
                                                      << u"cannot write to standard output"_s;
    QTest::newRow("pack to standard output") << u"--pack"_s << QStringList{u"-"_s} << u"C.UTF-8"_s
                                             << u"cannot write to standard output"_s;
    QTest::newRow("in Japanese") << u"--unpack"_s << QStringList() << u"ja_JP.UTF-8"_s
                                 << u"標準出力に書き込めません: ディスクの空き容量が足りません"_s;
    QTest::newRow("help") << u"--help"_s << QStringList() << u"C.UTF-8"_s << u"cannot write to standard output"_s;
    QTest::newRow("version") << u"--version"_s << QStringList() << u"C.UTF-8"_s << u"cannot write to standard output"_s;
}

void tst_console_modes::output_that_cannot_be_written_is_a_failure()
{
    QFETCH(QString, mode);
    QFETCH(QStringList, after);
    QFETCH(QString, locale);
    QFETCH(QString, message);
    if (!is_device("/dev/full"))
        QSKIP("needs /dev/full, a device that refuses every write as a full disk does");
    // The script must have problems: for one without any, --check prints nothing, and no write
    // could fail.
    const QString in = write(u"in.TXT"_s, start + "#M\r\nW:300\r\n"_ba + end + "CHCK_0000\r\n"_ba);
    const ProgramRun result = run(QStringList{mode, in} + after, locale, u"/dev/full"_s);
    QCOMPARE(result.status, 2);
    const QString err = QString::fromUtf8(result.err);
    QVERIFY2(err.contains(message), qPrintable(err));
    // The Japanese row has the reason in its own message. The C rows look for it here, as the C
    // library words ENOSPC, the error that /dev/full gives.
    if (locale.startsWith(u"C."_s))
        QVERIFY2(err.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))), qPrintable(err));
}

// The EditorWindows made in this process need a QApplication, and so a working platform plugin,
// although the programs started by run() get no display.
QTEST_MAIN(tst_console_modes)
#include "tst_console_modes.moc"
