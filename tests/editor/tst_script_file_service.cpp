#include "editor/script_file_service.h"
#include "tests/support/loud_failure.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The open and save policy without a window: what is refused, asked or told.
class tst_script_file_service : public QObject {
    Q_OBJECT
private slots:
    void init() { fail_on_warnings(); }
    void open_data();
    void open();
    void unstorable_lines_data();
    void unstorable_lines();
};

void tst_script_file_service::open_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("told");
    QTest::addColumn<MessageIcon>("icon");

    QTest::newRow("a script") << "O:\r\n"_ba << true << false << MessageIcon::none;
    QTest::newRow("missing file") << QByteArray() << false << true << MessageIcon::critical;
    // Used to be refused: the editor itself writes such lines.
    QTest::newRow("a line over 64 KiB") << "O:\r\n"_ba + QByteArray(64 * 1024 + 1, 'x') << true << false
                                        << MessageIcon::none;
    QTest::newRow("bytes that are not text: opened, with a notice") << "O:\x80\r\n"_ba << true << true
                                                                    << MessageIcon::warning;
}

void tst_script_file_service::open()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, opened);
    QFETCH(bool, told);
    QFETCH(MessageIcon, icon);

    QTemporaryDir dir;
    const QString name = dir.filePath(u"menu.TXT"_s);
    if (!bytes.isEmpty()) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const ScriptFileService::Opened outcome = ScriptFileService().open(name);
    QCOMPARE(outcome.script.has_value(), opened);
    QCOMPARE(outcome.message.has_value(), told);
    if (told) {
        QCOMPARE(outcome.message->icon, icon);
        QCOMPARE(outcome.message->buttons, MessageButtons::ok);
        QVERIFY2(outcome.message->text.contains(name), qPrintable(outcome.message->text));
    }
}

void tst_script_file_service::unstorable_lines_data()
{
    QTest::addColumn<QString>("characters"); // of the one line that cannot be stored; empty: none
    QTest::addColumn<bool>("replaced");      // the twins were replaced already
    QTest::addColumn<QString>("next");       // write, ask or refuse

    QTest::newRow("every line can be stored") << QString() << false << u"write"_s;
    QTest::newRow("twins only: ask to replace them") << u"\u301C\u2212"_s << false << u"ask"_s;
    QTest::newRow("a character without a twin: refuse") << u"\u301C\u00E9"_s << false << u"refuse"_s;
    QTest::newRow("still unstorable after the replacement: refuse") << u"\u301C"_s << true << u"refuse"_s;
}

void tst_script_file_service::unstorable_lines()
{
    QFETCH(QString, characters);
    QFETCH(bool, replaced);
    QFETCH(QString, next);

    QList<UnstorableLine> lines;
    if (!characters.isEmpty())
        lines.append({1, characters, QList<qsizetype>(characters.size(), 0)});
    const std::optional<ScriptFileService::Unstorable> check = ScriptFileService().check_lines(lines, replaced);
    if (next == u"write") {
        QVERIFY(!check);
        return;
    }
    QVERIFY(check);
    QCOMPARE(check->ask_to_replace_twins, next == u"ask");
    QCOMPARE(check->message.buttons, next == u"ask" ? MessageButtons::yes_no : MessageButtons::ok);
    QVERIFY2(check->message.text.contains(u"2 行目"_s), qPrintable(check->message.text));
}

QTEST_GUILESS_MAIN(tst_script_file_service)
#include "tst_script_file_service.moc"
