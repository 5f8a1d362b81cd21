// A client that nobody here wrote: Neovim's built-in language-server client,
// headless, with the real program configured as its server.
#include "tests/support/loud_failure.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_neovim_client : public QObject {
    Q_OBJECT
private slots:
    void init() { fail_on_warnings(); }
    void neovim_shows_diagnostics_a_hover_and_a_definition();
};

// Neovim runs as a child process, sources the client script and leaves its findings in a JSON
// file. The checks below read that file, so they judge what Neovim understood and not just what
// the server sent.
void tst_neovim_client::neovim_shows_diagnostics_a_hover_and_a_definition()
{
    const QString nvim = QStandardPaths::findExecutable(u"nvim"_s);
    QVERIFY2(!nvim.isEmpty(), "nvim is not installed: tools/dev setup installs Debian's neovim");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Full-width text before the undefined label, and a checksum that is wrong.
    const QString script = dir.filePath(u"menu.TXT"_s);
    {
        // The block closes the file, so its bytes are on disk before Neovim opens it.
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The text is in Shift-JIS. The A and C in the third string are written as \x41 and \x43
        // because a hex escape takes every hex digit that follows: \x83A would be one escape, not
        // two bytes.
        file.write("### PILOT START ### 3\r\n"
                   "#\x83\x81\x83j\x83\x85\x81[\r\n"                       // #メニュー
                   ":\x8aJ\x8en\r\n"                                        // :開始
                   "R:60,'\x91S\x8ap\x83\x41\x83\x43',NOWHERE\r\n"          // R:60,'全角アイ',NOWHERE
                   "L:\x8aJ\x8en\r\n"                                       // L:開始
                   "### PILOT END ###\r\n"
                   "CHCK_0000\r\n");
    }
    const QString result = dir.filePath(u"result.json"_s);

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Nothing of the user's Neovim: its files go to the scratch folder.
    for (const QString &name : {u"HOME"_s, u"XDG_CONFIG_HOME"_s, u"XDG_DATA_HOME"_s, u"XDG_STATE_HOME"_s, u"XDG_CACHE_HOME"_s})
        environment.insert(name, dir.path());
    environment.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    process.setProcessEnvironment(environment);
    // With both channels merged, the failure messages below also show what Neovim wrote to
    // standard error.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Arguments after -- are file names and not options, so the program, the script and the result
    // path reach the client script as Neovim's argument list.
    process.start(nvim, {u"--headless"_s, u"--clean"_s, u"-u"_s, u"NONE"_s, u"-S"_s, QStringLiteral(NEOVIM_CLIENT), u"--"_s,
                         QStringLiteral(PELMOMEN_PROGRAM), script, result});
    // False after two minutes, and also if the program could not be started.
    QVERIFY2(process.waitForFinished(120000), "Neovim did not end");
    QVERIFY2(process.exitCode() == 0, process.readAll().constData());

    QFile file(result);
    QVERIFY2(file.open(QIODevice::ReadOnly), process.readAll().constData());
    const QJsonObject out = QJsonDocument::fromJson(file.readAll()).object();
    // A missing key reads as false, so a report that leaves it out fails too.
    QVERIFY(out.value(u"waited"_s).toBool());
    QVERIFY(out.value(u"stopped"_s).toBool());

    // Neovim counts columns in the UTF-8 bytes of its buffer: it turned the
    // server's UTF-16 units into them.
    const QJsonArray diagnostics = out.value(u"diagnostics"_s).toArray();
    QCOMPARE(diagnostics.size(), 2);
    const QJsonObject label = diagnostics.at(0).toObject();
    QCOMPARE(label.value(u"code"_s).toString(), u"undefined-label"_s);
    QCOMPARE(label.value(u"severity"_s).toInt(), 1);
    QCOMPARE(label.value(u"lnum"_s).toInt(), 3);
    // R:60, and the quote take 6 bytes, the four full-width characters 3 each, the closing quote
    // and the comma 2: 6 + 12 + 2 = 20. NOWHERE adds 7. In UTF-16 units the label would start at
    // 12.
    QCOMPARE(label.value(u"col"_s).toInt(), 20);
    QCOMPARE(label.value(u"end_col"_s).toInt(), 27);
    QCOMPARE(label.value(u"message"_s).toString(), u"no \":\" line defines the label \"NOWHERE\""_s);
    const QJsonObject checksum = diagnostics.at(1).toObject();
    QCOMPARE(checksum.value(u"code"_s).toString(), u"checksum"_s);
    QCOMPARE(checksum.value(u"lnum"_s).toInt(), 6);

    // Subscripts on a missing key give an undefined value, so an answer of another shape fails the
    // comparison instead of crashing.
    QCOMPARE(out.value(u"hover"_s)[u"result"_s][u"contents"_s][u"value"_s].toString(),
             u"R:秒数,文字列,［ラベル］\n"
             "　指定された文字列が送信されてくるのを待ちます。\n"
             "　秒数は送信されてくるのを待つ時間で範囲は0-255です。\n"
             "　指定文字列を受信したら次の行に進みます。\n"
             "　待ち時間以内に文字列を受信できない場合はラベルにジャンプします。"_s);
    const QJsonValue definition = out.value(u"definition"_s)[u"result"_s][0];
    QCOMPARE(definition[u"range"_s][u"start"_s][u"line"_s].toInt(), 2);
    QCOMPARE(definition[u"range"_s][u"start"_s][u"character"_s].toInt(), 1);
    QCOMPARE(definition[u"range"_s][u"end"_s][u"character"_s].toInt(), 3);
    QVERIFY(definition[u"uri"_s].toString().endsWith(u"/menu.TXT"_s));
}

QTEST_GUILESS_MAIN(tst_neovim_client)
#include "tst_neovim_client.moc"
