/*
 * Hands argument lists to parse_command_line and compares what comes back: the mode, the first
 * file, the column unit, the text to print and the exit status that goes with the mode. The slots
 * ending in _data fill tables, and the slot of the same name without that ending runs once for
 * each row. All of them parse through the helper parse(), which sets the language for one call and
 * then puts English back, so the rows do not depend on each other. The file names in the rows are
 * only words on the line; no such files are made.
 */
#include "app/command_line.h"
#include "tests/support/loud_failure.h"
#include "tests/support/message_language.h"

#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(CommandLine::Mode)

// What each command line asks for, decided without any window system.
class tst_command_line : public QObject {
    Q_OBJECT
private slots:
    void init() { fail_on_warnings(); }
    void chooses_the_mode_and_the_file_data();
    void chooses_the_mode_and_the_file();
    void misuse_is_one_line_naming_the_fault_data();
    void misuse_is_one_line_naming_the_fault();
    void misuse_speaks_japanese_under_a_japanese_locale_data();
    void misuse_speaks_japanese_under_a_japanese_locale();
    void column_unit_goes_with_check_data();
    void column_unit_goes_with_check();
    void help_shows_each_form_and_lists_the_options_data();
    void help_shows_each_form_and_lists_the_options();
    void version_names_the_program_and_its_version();
};

namespace {

const QLocale japanese(QLocale::Japanese, QLocale::Japan);

// The command line as parsed under locale.
CommandLine parse(const QStringList &operands, const QLocale &locale = QLocale::c())
{
    // The language has to be set before parsing, because the messages are worded while the line is
    // parsed and come back in command.text. English is put back at once, so that no row depends on
    // the one before it.
    translation::use_language_of(locale);
    const CommandLine command = parse_command_line(QStringList{u"/usr/bin/pelmomen"_s} + operands);
    speak_english();
    return command;
}

} // namespace

// The file column is what file() gives, the first operand. For --check with a.TXT and b.TXT that
// is a.TXT, and for --pack it is IN; the other operands are not compared here.
void tst_command_line::chooses_the_mode_and_the_file_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLine::Mode>("mode");
    QTest::addColumn<QString>("file");
    using Mode = CommandLine::Mode;
    QTest::newRow("nothing: the empty editor") << QStringList{} << Mode::edit << QString();
    QTest::newRow("one file") << QStringList{u"menu.TXT"_s} << Mode::edit << u"menu.TXT"_s;
    QTest::newRow("a name with blanks and kana") << QStringList{u"ﾒﾆｭｰ 1.TXT"_s} << Mode::edit << u"ﾒﾆｭｰ 1.TXT"_s;
    // After -- a leading dash no longer makes an option, so -x.TXT is a file here, while -x
    // without it is misuse in the table further down.
    QTest::newRow("a name like an option after --") << QStringList{u"--"_s, u"-x.TXT"_s} << Mode::edit << u"-x.TXT"_s;
    // -style takes the next word as its value and -reverse takes none: fusion is not counted as a
    // file, or this line would have two and be misuse.
    QTest::newRow("Qt's own options pass") << QStringList{u"-style"_s, u"fusion"_s, u"menu.TXT"_s, u"-reverse"_s}
                                           << Mode::edit << u"menu.TXT"_s;
    QTest::newRow("Qt's platform option") << QStringList{u"-platform"_s, u"offscreen"_s} << Mode::edit << QString();
    QTest::newRow("--help") << QStringList{u"--help"_s} << Mode::help << QString();
    QTest::newRow("-h") << QStringList{u"-h"_s} << Mode::help << QString();
    // Help leaves the file empty even where one is given, and it comes before the count of files:
    // a and b alone would be misuse.
    QTest::newRow("help wins over a file") << QStringList{u"menu.TXT"_s, u"--help"_s} << Mode::help << QString();
    QTest::newRow("help wins over two files") << QStringList{u"a"_s, u"b"_s, u"-h"_s} << Mode::help << QString();
    QTest::newRow("--version") << QStringList{u"--version"_s} << Mode::version << QString();
    QTest::newRow("-v") << QStringList{u"-v"_s} << Mode::version << QString();
    QTest::newRow("--check of two files") << QStringList{u"--check"_s, u"a.TXT"_s, u"b.TXT"_s} << Mode::check << u"a.TXT"_s;
    QTest::newRow("--unpack") << QStringList{u"--unpack"_s, u"a.TXT"_s} << Mode::unpack << u"a.TXT"_s;
    // A lone dash is an operand, not an option, and is handed on as it is; what it stands for
    // depends on the mode.
    QTest::newRow("- is a file for the editor") << QStringList{u"-"_s} << Mode::edit << u"-"_s;
    QTest::newRow("--check of standard input") << QStringList{u"--check"_s, u"-"_s} << Mode::check << u"-"_s;
    QTest::newRow("--unpack of standard input") << QStringList{u"--unpack"_s, u"-"_s} << Mode::unpack << u"-"_s;
    QTest::newRow("--pack from and to the standard streams") << QStringList{u"--pack"_s, u"-"_s, u"-"_s} << Mode::pack << u"-"_s;
    QTest::newRow("--pack after its files") << QStringList{u"in.txt"_s, u"out.TXT"_s, u"--pack"_s} << Mode::pack << u"in.txt"_s;
}

// Each mode in this table must also give exit status 0; misuse gives 2 and has its own test.
void tst_command_line::chooses_the_mode_and_the_file()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Mode, mode);
    QFETCH(QString, file);
    const CommandLine command = parse(arguments);
    QCOMPARE(command.mode, mode);
    QCOMPARE(command.file(), file);
    QCOMPARE(exit_status(command.mode), 0);
}

// The expected texts are whole and have no line break at the end, unlike those of --help and
// --version, which end in one. Code that prints command.text therefore cannot treat all modes
// alike.
void tst_command_line::misuse_is_one_line_naming_the_fault_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("line");
    QTest::newRow("unknown long option") << QStringList{u"--bogus"_s}
                                         << u"pelmomen: Unknown option 'bogus'. Try 'pelmomen --help'."_s;
    // An unknown option is named without its dashes, here 'x' for -x, while a missing value is
    // told with the option as it was typed, dash included.
    QTest::newRow("unknown short option") << QStringList{u"-x"_s, u"menu.TXT"_s}
                                          << u"pelmomen: Unknown option 'x'. Try 'pelmomen --help'."_s;
    QTest::newRow("Qt's option without its value") << QStringList{u"-style"_s}
                                                   << u"pelmomen: Missing value after '-style'. Try 'pelmomen --help'."_s;
    QTest::newRow("a value for --version") << QStringList{u"--version=2"_s}
                                           << u"pelmomen: Unexpected value after '--version'. Try 'pelmomen --help'."_s;
    // Two rows with different counts, so that the number in the message has to be counted and
    // cannot be fixed text.
    QTest::newRow("two files") << QStringList{u"a.TXT"_s, u"b.TXT"_s}
                               << u"pelmomen: one file at most can be opened; 2 were given. Try 'pelmomen --help'."_s;
    QTest::newRow("three files") << QStringList{u"a"_s, u"b"_s, u"c"_s}
                                 << u"pelmomen: one file at most can be opened; 3 were given. Try 'pelmomen --help'."_s;
    // The modes differ in the operands they take: --check one or more, --unpack exactly one,
    // --pack both IN and OUT, and --lsp none.
    QTest::newRow("--check without files") << QStringList{u"--check"_s}
                                           << u"pelmomen: --check needs at least one FILE. Try 'pelmomen --help'."_s;
    QTest::newRow("--unpack of two files") << QStringList{u"--unpack"_s, u"a"_s, u"b"_s}
                                           << u"pelmomen: --unpack takes one FILE. Try 'pelmomen --help'."_s;
    QTest::newRow("--pack without OUT") << QStringList{u"--pack"_s, u"a"_s}
                                        << u"pelmomen: --pack takes IN and OUT. Try 'pelmomen --help'."_s;
    QTest::newRow("two modes") << QStringList{u"--check"_s, u"--unpack"_s, u"a"_s}
                               << u"pelmomen: --check, --unpack, --pack and --lsp go one at a time. Try 'pelmomen --help'."_s;
    // Two faults at once: modes that clash and, for --lsp, a file it does not take. The clash is
    // the one told.
    QTest::newRow("--lsp and --check") << QStringList{u"--lsp"_s, u"--check"_s, u"a"_s}
                                       << u"pelmomen: --check, --unpack, --pack and --lsp go one at a time. Try 'pelmomen --help'."_s;
    QTest::newRow("--lsp with a file") << QStringList{u"--lsp"_s, u"a"_s}
                                       << u"pelmomen: --lsp takes no FILE: the client sends the scripts. Try 'pelmomen --help'."_s;
}

void tst_command_line::misuse_is_one_line_naming_the_fault()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);
    const CommandLine command = parse(arguments);
    QCOMPARE(command.mode, CommandLine::Mode::usage_error);
    QCOMPARE(command.text, line);
    QCOMPARE(exit_status(command.mode), 2);
}

void tst_command_line::misuse_speaks_japanese_under_a_japanese_locale_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("line");
    const QString more = u"詳しくは「pelmomen --help」を見てください。"_s;
    QTest::newRow("unknown option") << QStringList{u"--bogus"_s} << u"pelmomen: 「bogus」というオプションはありません。"_s + more;
    // Several unknown options are told together in one message, in the order typed; x and y are
    // joined by a Japanese comma.
    QTest::newRow("unknown options") << QStringList{u"-x"_s, u"--y"_s}
                                     << u"pelmomen: 「x」、「y」というオプションはありません。"_s + more;
    QTest::newRow("Qt's option without its value") << QStringList{u"-style"_s} << u"pelmomen: 「-style」の後に値がありません。"_s + more;
    QTest::newRow("a value for --version") << QStringList{u"--version=2"_s}
                                           << u"pelmomen: 「--version」に値は付けられません。"_s + more;
    QTest::newRow("two files") << QStringList{u"a"_s, u"b"_s} << u"pelmomen: 開けるファイルは一つだけです。2 個指定されています。"_s + more;
    QTest::newRow("--check without files") << QStringList{u"--check"_s} << u"pelmomen: --check には FILE が一つ以上必要です。"_s + more;
    QTest::newRow("--unpack of two files") << QStringList{u"--unpack"_s, u"a"_s, u"b"_s}
                                           << u"pelmomen: --unpack には FILE を一つ指定します。"_s + more;
    // The message lists the modes in a fixed order, whatever order they were typed in: here --pack
    // comes first.
    QTest::newRow("two modes") << QStringList{u"--pack"_s, u"--check"_s, u"a"_s}
                               << u"pelmomen: --check、--unpack、--pack、--lsp は一度に一つだけ指定できます。"_s + more;
    QTest::newRow("a unit that is none") << QStringList{u"--check"_s, u"--column-unit=cell"_s, u"a"_s}
                                         << u"pelmomen: --column-unit は char、byte、display のどれかです（「cell」が指定されています）。"_s + more;
}

void tst_command_line::misuse_speaks_japanese_under_a_japanese_locale()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);
    const CommandLine command = parse(arguments, japanese);
    QCOMPARE(command.mode, CommandLine::Mode::usage_error);
    QCOMPARE(command.text, line);
}

Q_DECLARE_METATYPE(ColumnUnit)

void tst_command_line::column_unit_goes_with_check_data()
{
    // Rows with an error expect the default unit: a line that is refused does not pass on the unit
    // it named, as with --column-unit=char beside --unpack, where display stays.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<ColumnUnit>("unit");
    QTest::addColumn<QString>("error");
    QTest::newRow("display by default") << QStringList{u"--check"_s, u"a"_s} << ColumnUnit::display << QString();
    QTest::newRow("display") << QStringList{u"--column-unit=display"_s, u"--check"_s, u"a"_s} << ColumnUnit::display << QString();
    // The value may also be a word of its own: char is then taken as the unit, and a is the only
    // file.
    QTest::newRow("char") << QStringList{u"--check"_s, u"--column-unit"_s, u"char"_s, u"a"_s} << ColumnUnit::character << QString();
    QTest::newRow("byte") << QStringList{u"--check"_s, u"a"_s, u"--column-unit=byte"_s} << ColumnUnit::byte << QString();
    QTest::newRow("a unit in capitals") << QStringList{u"--check"_s, u"--column-unit=BYTE"_s, u"a"_s} << ColumnUnit::display
                                        << u"pelmomen: --column-unit takes char, byte or display, not 'BYTE'. Try 'pelmomen --help'."_s;
    QTest::newRow("without --check") << QStringList{u"--unpack"_s, u"--column-unit=char"_s, u"a"_s} << ColumnUnit::display
                                     << u"pelmomen: --column-unit goes with --check. Try 'pelmomen --help'."_s;
    // The option stands last, so there is no word left to take as its value.
    QTest::newRow("without its value") << QStringList{u"--check"_s, u"a"_s, u"--column-unit"_s} << ColumnUnit::display
                                       << u"pelmomen: Missing value after '--column-unit'. Try 'pelmomen --help'."_s;
}

void tst_command_line::column_unit_goes_with_check()
{
    QFETCH(QStringList, arguments);
    QFETCH(ColumnUnit, unit);
    QFETCH(QString, error);
    const CommandLine command = parse(arguments);
    QCOMPARE(command.text, error);
    QCOMPARE(command.mode, error.isEmpty() ? CommandLine::Mode::check : CommandLine::Mode::usage_error);
    QCOMPARE(command.column_unit, unit);
}

void tst_command_line::help_shows_each_form_and_lists_the_options_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("usage");
    QTest::addColumn<QString>("options");
    // The forms line up under the first, as the manual page's synopsis.
    QTest::newRow("English") << QLocale::c()
                             << u"Usage: pelmomen [FILE]\n"
                                u"       pelmomen --check [--column-unit=UNIT] FILE...\n"
                                u"       pelmomen --unpack FILE\n"
                                u"       pelmomen --pack IN OUT\n"
                                u"       pelmomen --run FILE [--log F | --replay F] [--newline cr|lf|crlf] [--encoding cp932|utf-8] [-- COMMAND...]\n"
                                u"       pelmomen --lsp\n"
                                u"       pelmomen --help | --version\n"_s
                             << u"Options:"_s;
    // One blank more than in English: 使い方 is three characters of two cells each, which with the
    // colon and the blank makes 8 cells, where "Usage: " takes 7. Blanks counted by characters
    // would put the forms out of line.
    QTest::newRow("Japanese") << japanese
                              << u"使い方: pelmomen [FILE]\n"
                                 u"        pelmomen --check [--column-unit=UNIT] FILE...\n"
                                 u"        pelmomen --unpack FILE\n"
                                 u"        pelmomen --pack IN OUT\n"
                                 u"        pelmomen --run FILE [--log F | --replay F] [--newline cr|lf|crlf] [--encoding cp932|utf-8] [-- COMMAND...]\n"
                                 u"        pelmomen --lsp\n"
                                 u"        pelmomen --help | --version\n"_s
                              << u"オプション:"_s;
}

void tst_command_line::help_shows_each_form_and_lists_the_options()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, usage);
    QFETCH(QString, options);
    const QString text = parse({u"--help"_s}, locale).text;
    QVERIFY2(text.startsWith(usage), qPrintable(text));
    QVERIFY2(text.contains(options), qPrintable(text));
    // A name only counts at the start of an entry: after a line break and two blanks, with a blank
    // behind it. The forms above hold --check too, but after "pelmomen ", so they cannot satisfy
    // this.
    for (const QString &option : {u"-h, --help"_s, u"-v, --version"_s, u"FILE"_s, u"--check"_s, u"--column-unit=UNIT"_s,
                                  u"--unpack"_s, u"--pack"_s, u"IN OUT"_s, u"--run FILE"_s, u"--log F"_s, u"--replay F"_s,
                                  u"--newline"_s, u"--encoding"_s, u"--lsp"_s})
        QVERIFY2(text.contains(u"\n  "_s + option + u' '), qPrintable(option));
    // Qt's own options work but are not this program's to explain.
    QVERIFY2(!text.contains(u"platform"_s) && !text.contains(u"--help-all"_s), qPrintable(text));
    if (locale.language() == QLocale::Japanese) {
        // Nothing of it is left in English but the option names and the output's form.
        QVERIFY2(!text.contains(u"Show"_s) && !text.contains(u"Usage"_s), qPrintable(text));
    }
    QVERIFY(text.endsWith(u'\n'));
}

void tst_command_line::version_names_the_program_and_its_version()
{
    // PROJECT_VERSION has to be a string literal, since it is joined with the pieces around it
    // when compiled; the test then follows a new version number without being changed.
    QCOMPARE(parse({u"--version"_s}).text, u"PELMOMEN " PROJECT_VERSION "\n"_s);
}

// The .moc include below brings in the meta-object code of the test class, which is needed here
// because a class with Q_OBJECT is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_command_line)
#include "tst_command_line.moc"
