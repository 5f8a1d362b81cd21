/*
 * Runs the built program as a child process and compares its standard output, standard error and
 * exit status with what is written here. Each test changes a copy of the system environment, so
 * the test process keeps its own. One test gives options and file names with no display set, one
 * reads the dynamic linker's trace, and one runs a copy of the program that lacks its library. The
 * compared messages follow LC_ALL, so a row's text and its locale belong together.
 */
#include "tests/support/loud_failure.h"
#include "tests/support/program_run.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The built program's options, as a shell sees them: standard output,
// standard error and the exit status, with no display to reach.
class tst_command_line_program : public QObject {
    Q_OBJECT
private slots:
    void init() { fail_on_warnings(); }
    void answers_without_a_display_data();
    void answers_without_a_display();
    void modes_without_a_window_load_no_window_library_data();
    void modes_without_a_window_load_no_window_library();
    void says_so_when_the_editor_library_is_missing();
};

void tst_command_line_program::answers_without_a_display_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    // out_starts holds just the beginning of the output, as short as "Usage: pelmomen " for -h.
    // err is compared whole, so an extra warning line fails the row.
    QTest::addColumn<QByteArray>("out_starts");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<QString>("locale");
    QTest::newRow("--help") << QStringList{u"--help"_s} << 0 << QByteArray("Usage: pelmomen [FILE]\n       pelmomen --check [--column-unit=UNIT] FILE...\n") << QByteArray()
                            << u"C.UTF-8"_s;
    QTest::newRow("-h with a file") << QStringList{u"-h"_s, u"menu.TXT"_s} << 0 << QByteArray("Usage: pelmomen ") << QByteArray() << u"C.UTF-8"_s;
    // PROJECT_VERSION must be a string literal, because it is joined to its neighbours at compile
    // time.
    QTest::newRow("--version") << QStringList{u"--version"_s} << 0 << QByteArray("PELMOMEN " PROJECT_VERSION "\n") << QByteArray() << u"C.UTF-8"_s;
    QTest::newRow("unknown option") << QStringList{u"--bogus"_s} << 2 << QByteArray()
                                    << QByteArray("pelmomen: Unknown option 'bogus'. Try 'pelmomen --help'.\n") << u"C.UTF-8"_s;
    const QByteArray no_session = "pelmomen: the editor needs a graphical session (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                                  "--check, --pack, --unpack, --run and --lsp work without one\n";
    QTest::newRow("the editor") << QStringList{} << 2 << QByteArray() << no_session << u"C.UTF-8"_s;
    QTest::newRow("the editor with a file") << QStringList{u"menu.TXT"_s} << 2 << QByteArray() << no_session << u"C.UTF-8"_s;
    QTest::newRow("the editor in Japanese")
        << QStringList{} << 2 << QByteArray()
        << u"pelmomen: エディタにはグラフィカルセッションが必要です（DISPLAY も WAYLAND_DISPLAY もありません）。"
           u"--check、--pack、--unpack、--run、--lsp はなくても使えます\n"_s.toUtf8()
        << u"ja_JP.UTF-8"_s;
    // No display is set here either, yet the message is about the files: their number is checked
    // before the session.
    QTest::newRow("two files") << QStringList{u"a.TXT"_s, u"b.TXT"_s} << 2 << QByteArray()
                               << QByteArray("pelmomen: one file at most can be opened; 2 were given. Try 'pelmomen --help'.\n")
                               << u"C.UTF-8"_s;
    // Qt's parser and the program's own words alike.
    QTest::newRow("--help in Japanese") << QStringList{u"--help"_s} << 0 << u"使い方: pelmomen [FILE]\n"_s.toUtf8() << QByteArray()
                                        << u"ja_JP.UTF-8"_s;
    QTest::newRow("unknown option in Japanese")
        << QStringList{u"--bogus"_s} << 2 << QByteArray()
        << u"pelmomen: 「bogus」というオプションはありません。詳しくは「pelmomen --help」を見てください。\n"_s.toUtf8() << u"ja_JP.UTF-8"_s;
    QTest::newRow("--pack without OUT in Japanese")
        << QStringList{u"--pack"_s, u"in.txt"_s} << 2 << QByteArray()
        << u"pelmomen: --pack には IN と OUT を指定します。詳しくは「pelmomen --help」を見てください。\n"_s.toUtf8() << u"ja_JP.UTF-8"_s;
}

void tst_command_line_program::answers_without_a_display()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, out_starts);
    QFETCH(QByteArray, err);
    QFETCH(QString, locale);

    // QT_QPA_PLATFORM goes too: inherited as offscreen, say, it would let a window start with no
    // display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Had the program reached for a window system, it would abort without one.
    for (const QString &name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
        environment.remove(name);
    // LC_ALL overrides LANG and the other LC_ variables, so the language does not depend on the
    // machine's settings.
    environment.insert(u"LC_ALL"_s, locale);
    const ProgramRun ran = run_program(QStringLiteral(PELMOMEN_BINARY), arguments, environment, 60000);
    // A failed QCOMPARE returns at once. With err first, a failure shows the program's own message
    // rather than a bare status.
    QCOMPARE(ran.err, err);
    QCOMPARE(ran.status, status);
    QVERIFY2(ran.out.startsWith(out_starts), ran.out.constData());
    // Any output starts with an empty prefix, so rows that expect silence need this exact
    // comparison.
    if (out_starts.isEmpty())
        QCOMPARE(ran.out, QByteArray());
}

void tst_command_line_program::modes_without_a_window_load_no_window_library_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--check") << QStringList{u"--check"_s, u"/dev/null"_s};
    QTest::newRow("--unpack") << QStringList{u"--unpack"_s, u"/dev/null"_s};
    QTest::newRow("--help") << QStringList{u"--help"_s};
}

// Loading Qt's GUI and widget libraries and binding their names was most of
// what a --check of a small script cost.
void tst_command_line_program::modes_without_a_window_load_no_window_library()
{
    QFETCH(QStringList, arguments);
    // The display variables stay as inherited: the libraries must be absent even where a session
    // exists.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The dynamic linker names on standard error each library it loads.
    environment.insert(u"LD_DEBUG"_s, u"files"_s);
    const ProgramRun ran = run_program(QStringLiteral(PELMOMEN_BINARY), arguments, environment, 60000);
    // This proves that the trace works. Without it, a linker that ignores LD_DEBUG would let the
    // loop below pass for nothing.
    QVERIFY2(ran.err.contains("libQt6Core.so"), ran.err.constData());
    // The names carry no version, so "libxcb" also catches libxcb.so.1.
    for (const QByteArray &library : {QByteArray("libQt6Gui.so"), QByteArray("libQt6Widgets.so"), QByteArray("libX11"),
                                      QByteArray("libxcb"), QByteArray("libfontconfig")})
        QVERIFY2(!ran.err.contains(library), library.constData());
}

// A program installed without its library (a copy of it alone) says why no
// window comes, rather than failing unseen.
void tst_command_line_program::says_so_when_the_editor_library_is_missing()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString program = folder.filePath(u"pelmomen"_s);
    // QFile::copy keeps the permissions, so the copy can be run. The new folder holds nothing
    // else, hence no library beside it.
    QVERIFY(QFile::copy(QStringLiteral(PELMOMEN_BINARY), program));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With no display named, the program would stop at its message about the session and never try
    // the library. No server need answer at :0, since the load fails first.
    environment.insert(u"DISPLAY"_s, u":0"_s);
    environment.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    const ProgramRun ran = run_program(program, {}, environment, 60000);
    QCOMPARE(ran.status, 2);
    // The reason that follows varies between systems, so only the library's name is sought in it.
    QVERIFY2(ran.err.startsWith("pelmomen: cannot start the editor, its library did not load: "), ran.err.constData());
    QVERIFY2(ran.err.contains("libpelmomen-editor.so"), ran.err.constData());
    QCOMPARE(ran.out, QByteArray());
}

// No window is made in this process, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(tst_command_line_program)
#include "tst_command_line_program.moc"
