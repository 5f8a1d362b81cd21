#include "local_sshd.h"
#include "run_files.h"

#include "tests/support/privilege_skip.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// A script logs in to a real OpenSSH server through the command line, runs a
// command and logs out; its log then replays to the same steps.
class tst_ssh_login : public QObject {
    Q_OBJECT

private slots:
    void a_script_logs_in_to_sshd_and_out_again();
};

void tst_ssh_login::a_script_logs_in_to_sshd_and_out_again()
{
    LocalSshd sshd;
    const QString failure = sshd.start();
    if (failure.contains(u"not installed"_s))
        QSKIP(qPrintable(failure));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QDir::setCurrent(dir.path());
    QVERIFY(write_script(u"login.TXT"_s, {u"#SSH"_s,
                                          u"J:30,'$ ',SHELL,'# ',SHELL,'not available',CLOSED"_s,
                                          u"L:FAIL"_s,
                                          u":SHELL"_s,
                                          u"S:'echo hello\\n'"_s,
                                          // The output's line, not the echo of the command: after
                                          // LF, or after CR where bash ends its bracketed paste.
                                          u"J:30,'\\mhello',OUT,'\\rhello',OUT"_s,
                                          u"L:FAIL"_s,
                                          u":OUT"_s,
                                          u"S:'exit\\n'"_s,
                                          u"E:"_s,
                                          u":CLOSED"_s,
                                          u"R:30,'never'"_s,
                                          u":FAIL"_s,
                                          u"O:"_s}));
    const QString newline = LocalSshd::shell_without_terminal() ? u"lf"_s : u"cr"_s;
    QStringList arguments{u"--run"_s, u"login.TXT"_s, u"--encoding"_s, u"utf-8"_s, u"--newline"_s, newline,
                          u"--log"_s, u"login.cast"_s, u"--"_s};
    const ProgramRun live = run_pelmomen(arguments + sshd.ssh_command(), u"C.UTF-8"_s, 120000);
    const QString steps = QString::fromUtf8(live.err);
    if (LocalSshd::user_has_a_shell()) {
        QVERIFY2(steps.contains(u"login.TXT:7: received \"\\"_s), qPrintable(steps + QString::fromUtf8(live.out.toPercentEncoding(" :#$@~/"))));
        QVERIFY2(steps.contains(u"login.TXT:11: E: the procedure ends"_s), qPrintable(steps));
        QVERIFY2(live.out.contains("\rhello") || live.out.contains("\nhello"), live.out.constData());
        QCOMPARE(live.status, 0);
    } else {
        // nobody's login shell only says it is not available: in, and out again.
        QVERIFY2(steps.contains(u"received \"not available\""_s), qPrintable(steps + QString::fromUtf8(live.out)));
        QCOMPARE(live.status, 3);
    }

    arguments = {u"--run"_s, u"login.TXT"_s, u"--encoding"_s, u"utf-8"_s, u"--newline"_s, newline, u"--replay"_s, u"login.cast"_s};
    const ProgramRun replayed = run_pelmomen(arguments);
    QCOMPARE(without_times(replayed.err), without_times(live.err));
    QCOMPARE(replayed.status, live.status);
}

PELMOMEN_TEST_MAIN_WITH(QCoreApplication, tst_ssh_login)
#include "tst_ssh_login.moc"
