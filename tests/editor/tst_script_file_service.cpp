/*
 * Runs the service's decisions on real files in a temporary directory and checks the answers,
 * which come back as data: a script, a message with its icon and buttons, or nothing. Opening a
 * file and judging unstorable lines need no memory, so those tests use a throwaway service. The
 * question before an overwrite does: the service remembers one file and its stamp, from
 * remember_opened() or from a save, and overwrite_question() holds the file on disk against that.
 * That test therefore keeps one service from the first step to the question.
 */
#include "editor/script_file_service.h"
#include "tests/support/loud_failure.h"
#include "tests/support/reference_pilot.h"
#include "tests/support/test_files.h"
#include "tests/support/message_language.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

// The open and save policy without a window: what is refused, asked or told.
class tst_script_file_service : public QObject {
    Q_OBJECT
public:
    // What the editor did with menu.TXT before the save.
    enum class Before { nothing, opened, saved, saved_into_a_linked_file, changed_while_read, saved_elsewhere };
    Q_ENUM(Before)
    // Where the save goes.
    enum class Target { same_file, link_to_it, other_file };
    Q_ENUM(Target)

private slots:
    // The windows speak Japanese, as the program sets at start.
    void initTestCase() { speak_japanese(); }
    // Qt Test runs this before every row of every test, whereas initTestCase() runs once, before
    // the first.
    void init() { fail_on_warnings(); }
    // Qt Test pairs the slots by name: open_data() fills the table, then open() runs once for each
    // row. Rename both together, or QFETCH finds no columns.
    void open_data();
    void open();
    void unstorable_lines_data();
    void unstorable_lines();
    void asks_before_replacing_a_changed_file_data();
    void asks_before_replacing_a_changed_file();
};

// Script and message are independent: a row may expect either one alone, or both, as for bytes
// that are not text. Where no message is expected the icon only fills its column and is not
// compared.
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
    // An empty file is therefore not covered here: empty bytes leave menu.TXT unwritten, and the
    // open meets a missing file.
    if (!bytes.isEmpty())
        QVERIFY(put_file(name, bytes));
    const ScriptFileService::Opened outcome = ScriptFileService().open(name);
    QCOMPARE(outcome.script.has_value(), opened);
    QCOMPARE(outcome.message.has_value(), told);
    // The message may be looked into only when there is one; the rows without a notice stop at the
    // two checks above.
    if (told) {
        QCOMPARE(outcome.message->icon, icon);
        QCOMPARE(outcome.message->buttons, MessageButtons::ok);
        QVERIFY2(outcome.message->text.contains(name), qPrintable(outcome.message->text));
    }
}

// No answer means the save may go ahead. One character without a twin is enough to refuse, even
// beside one that has a twin. U+301C alone is asked about at first but refused once the
// replacement has been made, so the question cannot come round again.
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
    // Has to return here: without a value there is nothing for the checks below to look into.
    if (next == u"write") {
        QVERIFY(!check);
        return;
    }
    QVERIFY(check);
    // A refusal carries a message too, but with the flag off and OK as the only button: there is
    // nothing to choose.
    QCOMPARE(check->ask_to_replace_twins, next == u"ask");
    QCOMPARE(check->message.buttons, next == u"ask" ? MessageButtons::yes_no : MessageButtons::ok);
    QVERIFY2(check->message.text.contains(u"2 行目"_s), qPrintable(check->message.text));
}

// Each row is a story in three steps: what the editor did, what another program then did to
// menu.TXT, and where the save goes. A question is due only if the target is the remembered file,
// still exists and no longer matches its stamp.
void tst_script_file_service::asks_before_replacing_a_changed_file_data()
{
    QTest::addColumn<Before>("before");
    QTest::addColumn<FileChange>("change"); // by another program, after that
    QTest::addColumn<Target>("target");
    QTest::addColumn<bool>("asked");

    QTest::newRow("opened, unchanged") << Before::opened << FileChange::none << Target::same_file << false;
    QTest::newRow("saved, unchanged") << Before::saved << FileChange::none << Target::same_file << false;
    QTest::newRow("opened, a line appended") << Before::opened << FileChange::appended << Target::same_file << true;
    QTest::newRow("opened, rewritten to the same size") << Before::opened << FileChange::rewritten_same_size
                                                        << Target::same_file << true;
    // The same content does not spare the question: a moved time is enough.
    QTest::newRow("opened, only its time moved") << Before::opened << FileChange::only_touched << Target::same_file
                                                 << true;
    // Another editor's save: a new file of the same size and time in its place.
    QTest::newRow("opened, replaced by a file alike") << Before::opened << FileChange::replaced_alike
                                                      << Target::same_file << true;
    // The file as it was before the read counts: a change made meanwhile is seen.
    QTest::newRow("changed while it was read") << Before::changed_while_read << FileChange::none << Target::same_file
                                               << true;
    QTest::newRow("saved, a line appended") << Before::saved << FileChange::appended << Target::same_file << true;
    QTest::newRow("saved, rewritten to the same size, its time set back")
        << Before::saved << FileChange::rewritten_time_kept << Target::same_file << true;
    // Saved into the file itself, which keeps its inode: that save is no change by another.
    QTest::newRow("saved into a file with another name, unchanged")
        << Before::saved_into_a_linked_file << FileChange::none << Target::same_file << false;
    QTest::newRow("saved into a file with another name, a line appended")
        << Before::saved_into_a_linked_file << FileChange::appended << Target::same_file << true;
    QTest::newRow("saved, only its time moved") << Before::saved << FileChange::only_touched << Target::same_file
                                                << true;
    QTest::newRow("saved, replaced by a file alike") << Before::saved << FileChange::replaced_alike
                                                     << Target::same_file << true;
    QTest::newRow("opened, changed, saved through a link to it") << Before::opened << FileChange::appended
                                                                 << Target::link_to_it << true;
    QTest::newRow("opened, deleted: written anew") << Before::opened << FileChange::deleted << Target::same_file
                                                   << false;
    QTest::newRow("saved, deleted: written anew") << Before::saved << FileChange::deleted << Target::same_file << false;
    // other.TXT exists and would be replaced, yet no question comes: it is not the file the
    // service remembers.
    QTest::newRow("opened, changed, saved to another file") << Before::opened << FileChange::appended
                                                            << Target::other_file << false;
    QTest::newRow("saved elsewhere since, the first file changed") << Before::saved_elsewhere << FileChange::appended
                                                                   << Target::same_file << false;
    // The test writes menu.TXT for every row, so deleting it is what makes the target a new file
    // here.
    QTest::newRow("never opened: a new file") << Before::nothing << FileChange::deleted << Target::same_file << false;
    QTest::newRow("never opened: a file another program changed") << Before::nothing << FileChange::appended
                                                                   << Target::same_file << false;
}

void tst_script_file_service::asks_before_replacing_a_changed_file()
{
    QFETCH(Before, before);
    QFETCH(FileChange, change);
    QFETCH(Target, target);
    QFETCH(bool, asked);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString menu = dir.filePath(u"menu.TXT"_s);
    const QString other = dir.filePath(u"other.TXT"_s);
    const QByteArray content = reference_pilot_file("W:30\r\n");
    QVERIFY(put_file(menu, content));
    // Done before the service first looks at the file, since whatever happens to menu.TXT after
    // that counts as a change.
    QVERIFY(date_back(menu));
    QVERIFY(put_file(other, content));
    // A symbolic link, made for every row; it leaves menu.TXT itself untouched.
    QVERIFY(QFile::link(menu, dir.filePath(u"link.TXT"_s)));

    ScriptFileService service;
    switch (before) {
    case Before::nothing:
        break;
    case Before::opened:
        service.remember_opened(menu, service.open(menu).stamp);
        break;
    case Before::saved:
        // No remember_opened() follows: a successful save makes its target the remembered file by
        // itself.
        QVERIFY(service.save(menu, content).ok);
        break;
    case Before::saved_into_a_linked_file:
        // A hard link, a second name for the same inode, which QFile::link() does not make on
        // Unix. It has to exist before the save, which is to meet a file with two names.
        QVERIFY(::link(QFile::encodeName(menu).constData(), QFile::encodeName(dir.filePath(u"hard.TXT"_s)).constData()) == 0);
        QVERIFY(service.save(menu, content).ok);
        break;
    case Before::changed_while_read: {
        const ScriptFileService::Opened opened = service.open(menu);
        // Falls between the read and the remembering. The stamp handed over below is the one
        // open() returned; a fresh one taken at that point would include the appended line, and no
        // question would come. The row's own change is none for this reason.
        QVERIFY(change_file(menu, FileChange::appended));
        service.remember_opened(menu, opened.stamp);
        break;
    }
    case Before::saved_elsewhere:
        service.remember_opened(menu, service.open(menu).stamp);
        // The save moves the memory from menu.TXT to other.TXT, so the change made to menu.TXT
        // below no longer matters.
        QVERIFY(service.save(other, content).ok);
        break;
    }

    // Always menu.TXT, whatever the target, and always after the service has taken its stamp.
    QVERIFY(change_file(menu, change));

    const QString name = target == Target::same_file ? menu
        : target == Target::link_to_it               ? dir.filePath(u"link.TXT"_s)
                                                     : other;
    // Asked before any save to the target, as the editor must: a save would renew the stamp and
    // hide the other program's change.
    const std::optional<MessageRequest> question = service.overwrite_question(name);
    QCOMPARE(question.has_value(), asked);
    if (asked) {
        QCOMPARE(question->buttons, MessageButtons::yes_no);
        QCOMPARE(question->icon, MessageIcon::warning);
        QCOMPARE(question->default_button, MessageDefault::second); // Enter keeps the other program's change
        // The path is the one the save was given: through the link the message names link.TXT, not
        // menu.TXT.
        QVERIFY2(question->text.contains(QDir::toNativeSeparators(name)), qPrintable(question->text));
    }
}

// Starts only a QCoreApplication, so nothing tested here may open a window.
QTEST_GUILESS_MAIN(tst_script_file_service)
#include "tst_script_file_service.moc"
