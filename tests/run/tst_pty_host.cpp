/*
 * Runs real programs under PtyHost and checks what they see and how they end. The tests start a
 * host with a list of words, where an empty string from start() means success, then let the event
 * loop turn until a signal or a condition arrives. Some collect the output, some follow process
 * ids after hang_up(), and the last one drives sh with a script through LiveRun.
 */
#include "run/live_run.h"
#include "run/pty_host.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <csignal>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int deadline_ms = 20000;

bool process_exists(pid_t pid)
{
    // Signal 0 delivers nothing and only asks whether the process is there. A refusal such as
    // EPERM still means that it exists, and so does a process that has ended but is not yet
    // reaped.
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

// Everything the host sends until it ends.
QByteArray output_until_end(PtyHost &host)
{
    QByteArray output;
    // Connected only now, so call this straight after start(): bytes emitted earlier would be
    // missing from the result.
    QObject::connect(&host, &PtyHost::received, &host, [&](const QByteArray &bytes) { output += bytes; });
    QSignalSpy finished(&host, &PtyHost::finished);
    finished.wait(deadline_ms);
    return output;
}

RunProgram program_of(const QStringList &lines)
{
    QList<qsizetype> numbers;
    for (qsizetype i = 0; i < lines.size(); ++i)
        numbers.append(i + 1);
    return make_run_program(u"t.TXT"_s, lines, numbers, {});
}

} // namespace

class tst_pty_host : public QObject {
    Q_OBJECT

private slots:
    void the_host_has_a_terminal_of_80_by_24_with_term_set();
    void the_host_gets_no_descriptor_of_ours();
    void arguments_reach_the_program_as_they_are();
    void a_command_that_cannot_start_says_why();
    void hanging_up_ends_the_program_and_its_children_data();
    void hanging_up_ends_the_program_and_its_children();
    void a_script_runs_against_sh();
};

void tst_pty_host::the_host_has_a_terminal_of_80_by_24_with_term_set()
{
    PtyHost host;
    // stty prints rows before columns, hence "24 80", and the terminal turns each line feed into
    // "\r\n".
    QCOMPARE(host.start({u"/bin/sh"_s, u"-c"_s, u"echo \"$TERM $(stty size)\"; tty"_s}, u"vt100"_s), QString());
    const QByteArray output = output_until_end(host);
    QVERIFY2(output.startsWith("vt100 24 80\r\n/dev/pts/"), output.constData());
    QVERIFY(host.is_finished());
}

void tst_pty_host::the_host_gets_no_descriptor_of_ours()
{
    QFile ours(QDir::temp().filePath(u"pelmomen-pty-test"_s));
    QVERIFY(ours.open(QIODevice::WriteOnly));
    const int inherited = ::dup(ours.handle()); // without close-on-exec, as many are
    PtyHost host;
    QCOMPARE(host.start({u"/bin/sh"_s, u"-c"_s, u"ls /proc/self/fd"_s}), QString());
    const QList<QByteArray> descriptors = output_until_end(host).simplified().split(' ');
    ::close(inherited);
    ours.remove();
    // 0, 1 and 2, and the one ls opened to list them.
    QVERIFY2(descriptors.size() <= 4, descriptors.join(' ').constData());
    // Looks for the number itself, as the count alone would not tell which descriptor got through.
    QVERIFY(!descriptors.contains(QByteArray::number(inherited)));
}

void tst_pty_host::arguments_reach_the_program_as_they_are()
{
    PtyHost host;
    QCOMPARE(host.start({u"printf"_s, u"[%s]"_s, u"$HOME; echo *"_s}), QString());
    // Printed back unchanged, which shows that no shell stood between: one would have expanded
    // $HOME and * and split at the semicolon.
    QCOMPARE(output_until_end(host), QByteArray("[$HOME; echo *]"));
}

void tst_pty_host::a_command_that_cannot_start_says_why()
{
    PtyHost host;
    const QString failure = host.start({u"/nonexistent/host-program"_s});
    QVERIFY(!failure.isEmpty());
    // Compared with strerror() rather than a fixed text, as the wording depends on the locale.
    QVERIFY2(failure.contains(QString::fromLocal8Bit(std::strerror(ENOENT))), qPrintable(failure));
    QVERIFY(!host.is_open());
}

void tst_pty_host::hanging_up_ends_the_program_and_its_children_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("deaf");
    QTest::newRow("a program that ends on the hang-up") << u"sleep 60 & echo child $!; wait"_s << false;
    // Killed once the grace is up, its child with it.
    QTest::newRow("a program deaf to it") << u"trap '' HUP TERM; sleep 60 & echo child $!; wait"_s << true;
}

void tst_pty_host::hanging_up_ends_the_program_and_its_children()
{
    QFETCH(QString, program);
    QFETCH(bool, deaf);
    PtyHost host;
    QByteArray output;
    connect(&host, &PtyHost::received, &host, [&](const QByteArray &bytes) { output += bytes; });
    QCOMPARE(host.start({u"/bin/sh"_s, u"-c"_s, program}), QString());
    // Waits for the whole line, so that the child's process id is not read half written.
    QTRY_VERIFY_WITH_TIMEOUT(output.contains('\n'), deadline_ms);
    const pid_t child = output.sliced(output.indexOf("child ") + 6).trimmed().toInt();
    QVERIFY(child > 0 && process_exists(child));
    QSignalSpy finished(&host, &PtyHost::finished);
    QElapsedTimer clock;
    clock.start();
    host.hang_up();
    QVERIFY(finished.wait(deadline_ms));
    // The 50 ms leave room for a timer that fires slightly early.
    if (deaf)
        QVERIFY2(clock.elapsed() >= PtyHost::grace_ms - 50, "killed before its grace was up");
    QTRY_VERIFY_WITH_TIMEOUT(!process_exists(host.pid()), deadline_ms);
    QTRY_VERIFY_WITH_TIMEOUT(!process_exists(child), deadline_ms);
}

void tst_pty_host::a_script_runs_against_sh()
{
    PtyHost host;
    // An interactive sh prints PS1, which gives the script a known prompt to wait for.
    QCOMPARE(host.start({u"env"_s, u"PS1=ready> "_s, u"/bin/sh"_s, u"-i"_s}), QString());
    LiveRun run(program_of({u"R:10,'ready> ',FAIL"_s, u"S:'echo $((6*7))\\n'"_s, u"R:10,'42',FAIL"_s,
                            u"S:'exit\\n'"_s, u"R:10,'nothing more'"_s, u":FAIL"_s, u"P:0,'failed'"_s}),
                host, true);
    QList<RunEvent::Kind> steps;
    connect(&run, &LiveRun::step, &run, [&](const RunEvent &event) { steps.append(event.kind); });
    QSignalSpy ended(&run, &LiveRun::ended);
    QSignalSpy finished(&host, &PtyHost::finished);
    run.start();
    QVERIFY(ended.wait(deadline_ms));
    using K = RunEvent::Kind;
    QCOMPARE(steps, (QList<K>{K::waiting, K::received, K::sending, K::waiting, K::received, K::sending, K::waiting, K::host_ended}));
    QCOMPARE(run.run().outcome(), ScriptRun::Outcome::host_ended);
    // finished() may already have come while the test waited for ended(), and wait() sees only a
    // new signal, so the count is looked at first.
    QVERIFY(finished.count() > 0 || finished.wait(deadline_ms));
}

QTEST_GUILESS_MAIN(tst_pty_host)
#include "tst_pty_host.moc"
