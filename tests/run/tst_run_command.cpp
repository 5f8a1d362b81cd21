/*
 * Runs the built program as a user would, with --run and a script file, and judges it by its exit
 * status, its two output streams and the logs it writes. Most tests write menu.TXT into one
 * temporary directory, make that the current directory and start the program with a host command
 * or a recording to replay. Status 0 stands for a script that ran to its own end, 1 for a script
 * with errors or a loop that was stopped, 2 for a run that could not start and 3 for a host that
 * ended first.
 */
#include "run_files.h"

#include "run/pty_host.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// A log as asciinema reads it: the header, and each kind of event's texts in order.
struct SessionRead {
    QJsonObject header;
    QMap<QString, QStringList> texts;
    // Holds the reason when the file cannot be opened as well as malformed events, so one check
    // for an empty list covers both.
    QStringList bad_lines;
};

// Reads the first line as the header and each later line as an event [time, kind, text]. The texts
// are grouped by kind and keep their order within it, but the order between kinds is lost.
SessionRead read_session(const QString &path)
{
    SessionRead read;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.bad_lines.append(file.errorString());
        return read;
    }
    const QList<QByteArray> lines = file.readAll().split('\n');
    read.header = QJsonDocument::fromJson(lines.value(0)).object();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // The line break at the end of the file leaves an empty last piece.
        if (lines[i].isEmpty())
            continue;
        const QJsonArray event = QJsonDocument::fromJson(lines[i]).array();
        // A malformed line is noted but still read on. That is harmless for a short array, since
        // QJsonArray gives an undefined value past its end and its text is empty.
        if (event.size() != 3 || !event[0].isDouble())
            read.bad_lines.append(QString::fromUtf8(lines[i]));
        read.texts[event[1].toString()].append(event[2].toString());
    }
    return read;
}

} // namespace

class tst_run_command : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row.
    void init() { QVERIFY(dir_.isValid()); }
    void exit_status_tells_how_the_run_ended_data();
    void exit_status_tells_how_the_run_ended();
    void steps_speak_japanese_under_a_japanese_locale();
    void a_message_is_led_by_the_program_or_by_its_file_and_line_data();
    void a_message_is_led_by_the_program_or_by_its_file_and_line();
    void a_script_read_from_standard_input_runs();
    void a_log_is_the_users_alone_and_replays_to_the_same_steps();
    void a_log_is_never_written_over_the_script_data();
    void a_log_is_never_written_over_the_script();
    void a_log_and_a_recording_named_in_shift_jis_are_found_by_their_bytes();
    void a_replay_does_not_wait();
    void at_e_a_terminal_gets_the_session_until_ctrl_bracket();
    void ctrl_c_stops_the_run_and_hangs_up();

private:
    // Each call writes the same menu.TXT, so a test has one script at a time and a later call
    // replaces the earlier script.
    QString script(const QStringList &lines)
    {
        const QString path = dir_.filePath(u"menu.TXT"_s);
        write_script(path, lines);
        return path;
    }

    // Shared by the whole class and removed with it. Files from one test or row are still there in
    // the next.
    QTemporaryDir dir_;
};

void tst_run_command::exit_status_tells_how_the_run_ended_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("host");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");  // in standard output
    QTest::addColumn<QString>("err");  // in standard error

    const QStringList sh{u"/bin/sh"_s};
    // The script sends $((6*7)) and waits for 42, so the terminal's echo of the typed command
    // cannot satisfy the wait. Only the shell's answer can.
    QTest::newRow("E: ends it: 0")
        << QStringList{u"#T"_s, u"S:'echo $((6*7))\\n'"_s, u"R:10,'42'"_s, u"E:"_s} << sh << 0 << u"42"_s
        << u"menu.TXT:3: S: sending \"echo $((6*7))\\n\"\nmenu.TXT:4: R: waiting up to 10 s for \"42\"\nmenu.TXT:4: received after"_s;
    QTest::newRow("O: hangs up: 0") << QStringList{u"#T"_s, u"O:"_s} << sh << 0 << QString() << u"menu.TXT:3: O: hanging up"_s;
    QTest::newRow("the last line ends it: 0") << QStringList{u"#T"_s, u"'only a comment"_s} << sh << 0 << QString()
                                              << u"menu.TXT:3: the script ended after its last line"_s;
    QTest::newRow("the host ends first: 3")
        << QStringList{u"#T"_s, u"R:10,'never'"_s, u"E:"_s} << QStringList{u"/bin/sh"_s, u"-c"_s, u"echo bye"_s} << 3 << u"bye"_s
        << u"menu.TXT:3: the host ended the connection while this line ran"_s;
    QTest::newRow("a loop: 1") << QStringList{u"#T"_s, u":A"_s, u"L:A"_s} << sh << 1 << QString()
                               << u"menu.TXT:4: L: jumps to A (line 3)\n"
                                  "menu.TXT:4: 9,980 more steps like these left out: none waited, sent or received\n"
                                  "menu.TXT:4: stopped after 10,000 lines that neither waited, sent nor received: the loop of lines 3, 4\n"_s;
    QTest::newRow("checker errors: 1, printed as --check prints them")
        << QStringList{u"#T"_s, u"L:NOWHERE"_s} << sh << 1 << QString()
        << u"menu.TXT:3:3: error: "_s;
    QTest::newRow("warnings do not stop it") << QStringList{u"E:"_s} << sh << 0 << QString() << u"menu.TXT:2: E: the procedure ends"_s;
    QTest::newRow("a host that cannot start: 2") << QStringList{u"#T"_s, u"E:"_s} << QStringList{u"/nonexistent/host"_s} << 2
                                                 << QString() << u"cannot start /nonexistent/host: "_s;
    QTest::newRow("no host: 2") << QStringList{u"#T"_s, u"E:"_s} << QStringList() << 2 << QString() << u"--run needs the host's COMMAND"_s;
}

void tst_run_command::exit_status_tells_how_the_run_ended()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, host);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QStringList arguments{u"--run"_s, script(lines)};
    // Without a host the separator is left out too, which is the case the last row checks.
    if (!host.isEmpty())
        arguments << u"--"_s << host;
    QDir::setCurrent(dir_.path());
    // The script was written under its full path. Naming it relative to the current directory
    // makes the messages begin with "menu.TXT:", as the table expects.
    arguments[1] = u"menu.TXT"_s;
    const ProgramRun run = run_pelmomen(arguments);
    // The streams are checked before the status, so that a failure shows what the program said and
    // not just a number.
    QVERIFY2(QString::fromUtf8(run.err).contains(err), run.err.constData());
    QVERIFY2(QString::fromUtf8(run.out).contains(out), run.out.constData());
    QCOMPARE(run.status, status);
}

void tst_run_command::steps_speak_japanese_under_a_japanese_locale()
{
    QDir::setCurrent(dir_.path());
    script({u"#T"_s, u"R:0,'ログイン',NG"_s, u":NG"_s, u"E:"_s});
    const ProgramRun run = run_pelmomen({u"--run"_s, u"menu.TXT"_s, u"--"_s, u"/bin/sh"_s}, u"ja_JP.UTF-8"_s);
    QCOMPARE(run.status, 0);
    QVERIFY2(QString::fromUtf8(run.err).contains(u"menu.TXT:3: 0 秒待って受信せず、NG (4 行目) へジャンプ\n"_s), run.err.constData());
}

// As the other modes' messages: "pelmomen: " leads what names no line of a file.
void tst_run_command::a_message_is_led_by_the_program_or_by_its_file_and_line_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("arguments"); // after --run menu.TXT
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("err");           // the whole of standard error

    const QStringList e{u"#T"_s, u"E:"_s};
    const QString c = u"C.UTF-8"_s;
    const QString ja = u"ja_JP.UTF-8"_s;
    const QString missing = u"ファイルまたはフォルダーがありません"_s;
    QTest::newRow("a host that cannot start") << e << QStringList{u"--"_s, u"/nonexistent/host"_s} << c
                                              << u"pelmomen: cannot start /nonexistent/host: No such file or directory\n"_s;
    QTest::newRow("a log that cannot be written")
        << e << QStringList{u"--log"_s, u"gone/night.cast"_s, u"--"_s, u"/bin/sh"_s} << c
        << u"pelmomen: cannot write the log gone/night.cast: No such file or directory\n"_s;
    QTest::newRow("a recording that cannot be read") << e << QStringList{u"--replay"_s, u"gone.cast"_s} << c
                                                     << u"pelmomen: cannot read the recording gone.cast: No such file or directory\n"_s;
    // The script itself is given as the recording. It exists and can be read, so the complaint is
    // about its first line and not about opening it.
    QTest::newRow("a file that is no recording names its line")
        << e << QStringList{u"--replay"_s, u"menu.TXT"_s} << c << u"menu.TXT:1: not an asciicast v2 recording\n"_s;
    QTest::newRow("a script with errors") << QStringList{u"#T"_s, u"L:NOWHERE"_s} << QStringList{u"--"_s, u"/bin/sh"_s} << c
                                          << u"menu.TXT:3:3: error: no \":\" line defines the label \"NOWHERE\" [undefined-label]\n"
                                             "pelmomen: the script has errors; it does not run\n"_s;
    // The system's reasons in Japanese too, as --check gives them.
    QTest::newRow("Japanese: a host that cannot start") << e << QStringList{u"--"_s, u"/nonexistent/host"_s} << ja
                                                        << u"pelmomen: /nonexistent/host を起動できません: "_s + missing + u'\n';
    QTest::newRow("Japanese: a log that cannot be written")
        << e << QStringList{u"--log"_s, u"gone/night.cast"_s, u"--"_s, u"/bin/sh"_s} << ja
        << u"pelmomen: 記録 gone/night.cast を書き込めません: "_s + missing + u'\n';
    QTest::newRow("Japanese: a recording that cannot be read") << e << QStringList{u"--replay"_s, u"gone.cast"_s} << ja
                                                               << u"pelmomen: 記録 gone.cast を読み込めません: "_s + missing + u'\n';
}

void tst_run_command::a_message_is_led_by_the_program_or_by_its_file_and_line()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, arguments);
    QFETCH(QString, locale);
    QFETCH(QString, err);
    QDir::setCurrent(dir_.path());
    script(lines);
    const ProgramRun run = run_pelmomen(QStringList{u"--run"_s, u"menu.TXT"_s} + arguments, locale);
    // Compares the whole stream, so an extra line, a missing prefix or a second message fails the
    // row.
    QCOMPARE(QString::fromUtf8(run.err), err);
    // Which of the two statuses belongs to which failure is checked by the table of exit statuses.
    QVERIFY(run.status == 1 || run.status == 2);
}

// - is standard input for --run's FILE as for the other modes' files.
void tst_run_command::a_script_read_from_standard_input_runs()
{
    const QString path = script({u"#T"_s, u"S:'echo $((6*7))\\n'"_s, u"R:10,'42'"_s, u"O:"_s});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Offers the program no X display, so the run has to work without one.
    environment.remove(u"DISPLAY"_s);
    environment.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    // The last argument is the file given to the program as its standard input. The messages then
    // name <stdin> in place of a path.
    const ProgramRun run = run_program(QStringLiteral(PELMOMEN_PROGRAM), {u"--run"_s, u"-"_s, u"--"_s, u"/bin/sh"_s},
                                       environment, 60000, {}, path);
    QVERIFY2(QString::fromUtf8(run.err).contains(u"<stdin>:4: R: waiting up to 10 s for \"42\"\n<stdin>:4: received after"_s),
             run.err.constData());
    QCOMPARE(run.status, 0);
}

void tst_run_command::a_log_is_the_users_alone_and_replays_to_the_same_steps()
{
    QDir::setCurrent(dir_.path());
    // The script tells its branches apart by how it ends. On [42] it jumps to :OK, sends exit and
    // waits until the host ends, which is status 3. On [43] or a timeout it would go to :NG and
    // O:, which hangs up with status 0.
    script({u"#T"_s, u"S:'echo \"[$((6*7))]\"\\n'"_s, u"J:10,'[42]',OK,'[43]',NG"_s, u":NG"_s, u"O:"_s, u":OK"_s,
            u"S:'exit\\n'"_s, u"R:10,'never'"_s});
    const QString log = dir_.filePath(u"night.cast"_s);
    const ProgramRun live = run_pelmomen({u"--run"_s, u"menu.TXT"_s, u"--log"_s, log, u"--"_s, u"env"_s, u"PS1=$ "_s, u"/bin/sh"_s});
    QCOMPARE(live.status, 3); // the host ends at "exit"
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(log).constData(), &st), 0);
    // A log holds the whole session, so the group and others get no rights to it.
    QCOMPARE(st.st_mode & 0777, 0600u);

    const SessionRead session = read_session(log);
    QCOMPARE(session.header.value(u"version"_s).toInt(), 2);
    // The host as a shell would read it back: its second word holds a blank.
    QCOMPARE(session.header.value(u"command"_s).toString(), u"env 'PS1=$ ' /bin/sh"_s);
    QVERIFY2(session.bad_lines.isEmpty(), qPrintable(session.bad_lines.join(u'\n')));
    // In an asciicast "o" is output from the host, "i" is input sent to it and "m" is a marker.
    QVERIFY(!session.texts.value(u"o"_s).isEmpty() && !session.texts.value(u"i"_s).isEmpty());
    // The host's end is marked once; the step it cut short may come before or
    // after it, as the shell's exit races the run's turn to its next line.
    QCOMPARE(session.texts.value(u"m"_s).count(u"host-ended"_s), 1);

    const ProgramRun replayed = run_pelmomen({u"--run"_s, u"menu.TXT"_s, u"--replay"_s, log});
    QCOMPARE(replayed.status, 3);
    // The times are left out of the comparison, since a replay need not report the live run's
    // durations to the digit.
    QCOMPARE(without_times(replayed.err), without_times(live.err));
    QVERIFY(replayed.out.contains("[42]"));

    // A replay's log holds the same session: what came, what the script sent,
    // each step and the host's end, under the recording's host; it replays alike.
    const QString again = dir_.filePath(u"again.cast"_s);
    // Replays the first log while writing a second one, which is compared with the first below.
    QCOMPARE(run_pelmomen({u"--run"_s, u"menu.TXT"_s, u"--replay"_s, log, u"--log"_s, again}).status, 3);
    const SessionRead replay_session = read_session(again);
    QCOMPARE(replay_session.header.value(u"command"_s), session.header.value(u"command"_s));
    QCOMPARE(replay_session.texts.value(u"o"_s), session.texts.value(u"o"_s));
    QCOMPARE(replay_session.texts.value(u"i"_s), session.texts.value(u"i"_s));
    // The same markers but for their times; the live run may have marked the
    // host's end before the step it cut short, where the replay's clock
    // reaches that step first.
    const auto markers = [](const SessionRead &read) {
        QStringList sorted;
        for (const QString &marker : read.texts.value(u"m"_s))
            sorted.append(without_times(marker.toUtf8()));
        // Sorted, so that the comparison checks which markers there are and how many, but not
        // their order.
        sorted.sort();
        return sorted;
    };
    QCOMPARE(markers(replay_session), markers(session));
    const ProgramRun replayed_again = run_pelmomen({u"--run"_s, u"menu.TXT"_s, u"--replay"_s, again});
    QCOMPARE(replayed_again.status, 3);
    QCOMPARE(without_times(replayed_again.err), without_times(live.err));

    // Nor is a recording lost to a log written over it.
    QFile recording(log);
    QVERIFY(recording.open(QIODevice::ReadOnly));
    // Keeps the bytes from before the refused run, to prove afterwards that it did not touch the
    // file.
    const QByteArray recorded = recording.readAll();
    recording.close();
    // ./night.cast is the same file as the full path in log, so comparing the two names as text
    // would not notice the clash.
    const ProgramRun over = run_pelmomen({u"--run"_s, u"menu.TXT"_s, u"--replay"_s, log, u"--log"_s, u"./night.cast"_s});
    QCOMPARE(over.status, 2);
    QCOMPARE(QString::fromUtf8(over.err),
             u"pelmomen: the log ./night.cast is the recording to replay; writing it would lose the recording\n"_s);
    QVERIFY(recording.open(QIODevice::ReadOnly));
    QCOMPARE(recording.readAll(), recorded);
}

// The script is read before the log is opened: a log over it, by whatever
// name, would leave the user a log in place of the script.
void tst_run_command::a_log_is_never_written_over_the_script_data()
{
    QTest::addColumn<QString>("log");
    QTest::newRow("its name") << u"menu.TXT"_s;
    QTest::newRow("another name of the same path") << u"./menu.TXT"_s;
    QTest::newRow("a link to it") << u"link.cast"_s;
}

void tst_run_command::a_log_is_never_written_over_the_script()
{
    QFETCH(QString, log);
    QDir::setCurrent(dir_.path());
    const QString path = script({u"#T"_s, u"E:"_s});
    // The rows share the directory, and QFile::link() fails when the link's name is already taken.
    QFile::remove(u"link.cast"_s);
    QVERIFY(QFile::link(u"menu.TXT"_s, u"link.cast"_s));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Read before the run, because the status and the message alone would not show that the script
    // survived.
    const QByteArray written = file.readAll();
    file.close();

    const ProgramRun run = run_pelmomen({u"--run"_s, u"menu.TXT"_s, u"--log"_s, log, u"--"_s, u"/bin/sh"_s});
    QCOMPARE(run.status, 2);
    QCOMPARE(QString::fromUtf8(run.err), u"pelmomen: the log %1 is the script to run; writing it would lose the script\n"_s.arg(log));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), written);
}

// ログ.cast's ロ in Shift-JIS bytes, as a shell passes it: the name read as
// UTF-8 is another file, and two such names were one.
void tst_run_command::a_log_and_a_recording_named_in_shift_jis_are_found_by_their_bytes()
{
    QDir::setCurrent(dir_.path());
    script({u"#T"_s, u"E:"_s});
    // A shell builds the names because printf can make raw bytes: \203\215 is 0x83 0x8D and
    // \203\216 is 0x83 0x8E. Neither is valid UTF-8, so a QString could not carry them through
    // unchanged. The words after the script become $0, the program, and $1, the directory. The two
    // names differ only in their last byte before ".cast", so a program that replaced invalid
    // bytes would take one for the other.
    const QString shell = uR"sh(cd "$1" && name=$(printf '\203\215.cast') && other=$(printf '\203\216.cast') || exit;
                              "$0" --run menu.TXT --log "$name" -- /bin/sh </dev/null 2>/dev/null; test -f "$name" && echo written;
                              "$0" --run menu.TXT --replay "$name" >/dev/null 2>&1; echo "replayed: $?";
                              "$0" --run menu.TXT --replay "$other"; echo "the other: $?"; rm -f "$name")sh"_s;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"DISPLAY"_s);
    environment.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    const ProgramRun run = run_program(u"/bin/sh"_s, {u"-c"_s, shell, QStringLiteral(PELMOMEN_PROGRAM), dir_.path()}, environment, 60000);
    // The log is found under its exact name, its replay ends with 0, and the other name is not
    // found.
    QCOMPARE(run.out, "written\nreplayed: 0\nthe other: 2\n"_ba);
    // The message gives the name back byte for byte, so it is compared as bytes and not as text.
    QCOMPARE(run.err, "pelmomen: cannot read the recording \x83\x8e.cast: No such file or directory\n"_ba);
}

void tst_run_command::a_replay_does_not_wait()
{
    QDir::setCurrent(dir_.path());
    const QString log = dir_.filePath(u"slow.cast"_s);
    QFile file(log);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A recording written by hand: the prompt comes at 30.5 s and the host ends at 200 s.
    file.write("{\"version\":2,\"width\":80,\"height\":24}\n[30.5,\"o\",\"login: \"]\n[200,\"m\",\"host-ended\"]\n");
    file.close();
    script({u"#T"_s, u"R:60,'login:',FAIL"_s, u"S:'guest\\n'"_s, u"W:100"_s, u"R:255,'never'"_s, u":FAIL"_s});
    QElapsedTimer clock;
    clock.start();
    const ProgramRun run = run_pelmomen({u"--run"_s, u"menu.TXT"_s, u"--replay"_s, log});
    QCOMPARE(run.status, 3);
    QVERIFY2(run.err.contains("menu.TXT:3: received after 30.50 s\n"), run.err.constData());
    QVERIFY2(run.err.contains("menu.TXT:6: the host ended the connection while this line ran\n"), run.err.constData());
    // Waiting in real time would take 200 s. The limit is far below that but leaves room for a
    // slow machine.
    QVERIFY2(clock.elapsed() < 30000, "the replay waited");
}

void tst_run_command::at_e_a_terminal_gets_the_session_until_ctrl_bracket()
{
    QDir::setCurrent(dir_.path());
    script({u"#T"_s, u"E:"_s});
    // The program on a terminal of its own, as a user starts it from a shell.
    PtyHost user;
    QByteArray screen;
    connect(&user, &PtyHost::received, &user, [&](const QByteArray &bytes) { screen += bytes; });
    QCOMPARE(user.start({QStringLiteral(PELMOMEN_PROGRAM), u"--run"_s, u"menu.TXT"_s, u"--"_s, u"/bin/sh"_s}), QString());
    QTRY_VERIFY_WITH_TIMEOUT(screen.contains("pelmomen: the session is yours; Ctrl+] hangs up\r\n"), 20000);
    // A carriage return is what the Enter key sends on a terminal.
    user.send("echo $((6*7))\r");
    // The line feed before 42 asks for it at the start of a line, where the shell prints its
    // answer.
    QTRY_VERIFY_WITH_TIMEOUT(screen.contains("\n42"), 20000);
    QSignalSpy ended(&user, &PtyHost::ended);
    // 0x1d is the byte a terminal sends for Ctrl+].
    user.send("\x1d");
    QVERIFY(ended.wait(20000));
    QTRY_VERIFY_WITH_TIMEOUT(screen.contains("pelmomen: hung up\r\n"), 20000);
}

void tst_run_command::ctrl_c_stops_the_run_and_hangs_up()
{
    QDir::setCurrent(dir_.path());
    // $$ is the shell's own process id, which lets the test check later that the host is gone.
    // W:60 then keeps the run busy long enough to be interrupted.
    script({u"#T"_s, u"S:'echo host $$\\n'"_s, u"R:10,'host '"_s, u"W:60"_s, u"E:"_s});
    QProcess program;
    program.start(QStringLiteral(PELMOMEN_PROGRAM), {u"--run"_s, u"menu.TXT"_s, u"--"_s, u"/bin/sh"_s});
    QVERIFY(program.waitForStarted(20000));
    QByteArray out;
    QByteArray err;
    // Reads both streams on every try and adds to what came before. Only the last operand of the
    // comma expression is the condition.
    QTRY_VERIFY_WITH_TIMEOUT((out += program.readAllStandardOutput(), err += program.readAllStandardError(),
                              err.contains("W: waiting 60 s")), 20000);
    out += program.readAllStandardOutput();
    // The terminal also echoes the typed "echo host $$". Asking for digits after "host " passes
    // over that and finds the answer.
    const QRegularExpressionMatch said = QRegularExpression(u"host (\\d+)"_s).match(QString::fromUtf8(out));
    const pid_t host = said.captured(1).toInt();
    // Makes sure that the host is alive before the signal, or its absence at the end would prove
    // nothing.
    QVERIFY2(host > 0 && ::kill(host, 0) == 0, out.constData());
    ::kill(pid_t(program.processId()), SIGINT);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    // 130 is 128 plus SIGINT's number 2, the status a shell reports for an interrupted program.
    // The program returns it itself, as the normal exit above shows.
    QCOMPARE(program.exitCode(), 130);
    QVERIFY(program.readAllStandardError().contains("menu.TXT:5: stopped by the user"));
    // Checked without retrying: the host must be gone, and reaped, by the time the program has
    // exited.
    QVERIFY(::kill(host, 0) != 0 && errno == ESRCH);
}

QTEST_GUILESS_MAIN(tst_run_command)
#include "tst_run_command.moc"
