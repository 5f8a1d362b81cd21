/*
 * Puts the editor window before real faults of the file system: a full or read-only tmpfs, a
 * directory in the target's place, a missing folder, and a file that vanishes or turns into a link
 * just after it was chosen. Each test queues the dialog answers, calls open() or save(), and then
 * checks the messages, the files and the script in the box. The mounts are made anew for each test
 * row and have to be undone before the temporary folder is removed.
 */
#include "tests/editor/editor_window_test.h"
#include "tests/support/loud_failure.h"
#include "tests/support/privilege_skip.h"
#include "tests/support/scratch_mounts.h"
#include "tests/support/test_files.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// What stands at the target before the fault; a failed save has to leave exactly these bytes.
const QByteArray old_content = "### PILOT START ### 3\r\nold\r\n### PILOT END ###\r\nCHCK_0000\r\n"_ba;

} // namespace

// The editor window under real file-system faults: nothing the user wrote is
// lost, and each fault reaches the user as one clear message.
class tst_editor_window_faults : public EditorWindowTest {
    Q_OBJECT
public:
    enum class Fault { FullDisk, ReadOnlyMount, TargetIsADirectory, MissingFolder };
    Q_ENUM(Fault)

private slots:
    void init();
    void cleanup();

    void failed_save_keeps_the_old_file_and_the_script_data();
    void failed_save_keeps_the_old_file_and_the_script();
    void file_vanishing_before_the_open_is_reported();
    void file_vanishing_before_the_save_is_written_anew();
    void file_replaced_by_a_link_before_the_save_is_written_through_it();

private:
    bool choose_file_changed_once_chosen(const QString &name, std::function<void(const QString &)> change);

    // Lives for one test row: made in init() and dropped in cleanup() ahead of close_window().
    std::unique_ptr<ScratchMounts> mounts;
};

// Qt Test calls this before each data row, so no row inherits a mount or a window from the one
// before.
void tst_editor_window_faults::init()
{
    show_window();
    mounts = std::make_unique<ScratchMounts>(dir->path());
}

// Qt Test also runs this after a row that failed or was skipped, so a mount does not outlive its
// row.
void tst_editor_window_faults::cleanup()
{
    // Unmounted before their folder goes.
    window.reset();
    mounts.reset();
    close_window();
}

// The file dialog gives name, a file of old_content until then; at that moment
// another program changes it. False when the file could not be laid out.
bool tst_editor_window_faults::choose_file_changed_once_chosen(const QString &name,
                                                          std::function<void(const QString &)> change)
{
    // Runs later, inside window->open() or window->save(), when the dialog hands over the name.
    // The file laid out below therefore still exists when the test makes that call.
    dialogs->on_file_chosen = std::move(change);
    dialogs->file_answers = {name};
    return put_file(name, old_content);
}

void tst_editor_window_faults::failed_save_keeps_the_old_file_and_the_script_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::newRow("full disk") << Fault::FullDisk;
    QTest::newRow("read-only mount") << Fault::ReadOnlyMount;
    QTest::newRow("target is a directory") << Fault::TargetIsADirectory;
    QTest::newRow("missing folder") << Fault::MissingFolder;
}

void tst_editor_window_faults::failed_save_keeps_the_old_file_and_the_script()
{
    QFETCH(Fault, fault);

    QString target = dir->filePath(u"script.TXT"_s);
    if (fault == Fault::FullDisk || fault == Fault::ReadOnlyMount) {
        // mount_tmpfs gives an empty string on success and otherwise the reason, which becomes the
        // text of the skip.
        if (const QString why = mounts->mount_tmpfs(u"disk"_s, u"64k"_s); !why.isEmpty())
            SKIP_FOR_PRIVILEGE(qPrintable(u"needs a tmpfs of its own, and mounting one was refused: "_s + why));
        target = dir->filePath(u"disk/script.TXT"_s);
    }
    // A directory is made under the very name of the script. For the missing folder nothing is
    // created, so gone does not exist when the save tries to write into it.
    if (fault == Fault::TargetIsADirectory)
        QVERIFY(QDir().mkpath(target));
    else if (fault == Fault::MissingFolder)
        target = dir->filePath(u"gone/script.TXT"_s);
    else
        QVERIFY(put_file(target, old_content));
    // Comes after the old file was written, which a read-only mount would no longer allow.
    if (fault == Fault::ReadOnlyMount)
        QVERIFY(mounts->remount_read_only(dir->filePath(u"disk"_s)).isEmpty());

    // Larger than the whole disk, in lines the user typed.
    const QString line = u"S:'"_s + QString(200, u'x') + u"'\n"_s;
    // Each line has 205 characters, so 600 of them make 123,000, against the 65,536 bytes of the
    // tmpfs. The other faults do not depend on size, and three lines are enough.
    box()->setPlainText(line.repeated(fault == Fault::FullDisk ? 600 : 3));
    // A known caret position, so the check after the save can tell that the failure did not move
    // it.
    box()->moveCursor(QTextCursor::Start);
    const QString text = box()->toPlainText();
    // Stays empty for the directory and the missing folder, where there is no old file to compare.
    const QByteArray before = QFileInfo(target).isFile() ? file_bytes(target) : QByteArray();

    dialogs->file_answers = {target};
    dialogs->message_answers = {MessageAnswer::ok};
    window->save();

    QCOMPARE(dialogs->messages.size(), 1);
    QVERIFY2(dialogs->messages[0].text.contains(QDir::toNativeSeparators(target)), qPrintable(dialogs->messages[0].text));
    QCOMPARE(dialogs->messages[0].icon, MessageIcon::critical);
    if (QFileInfo(target).isFile())
        QCOMPARE(file_bytes(target), before);
    QCOMPARE(box()->toPlainText(), text);
    QCOMPARE(box()->textCursor().position(), 0);
    QVERIFY(!window->is_saved());
    // The script is still there to be saved elsewhere.
    dialogs->file_answers = {dir->filePath(u"elsewhere.TXT"_s)};
    // This target lies directly in the temporary folder, away from the fault, so the same script
    // can now be saved without a message.
    window->save();
    QVERIFY(window->is_saved());
}

void tst_editor_window_faults::file_vanishing_before_the_open_is_reported()
{
    const QString name = dir->filePath(u"vanishing.TXT"_s);
    box()->setPlainText(u"mine"_s);
    QVERIFY(choose_file_changed_once_chosen(name, [](const QString &chosen) { QFile::remove(chosen); }));
    // The first answer gives up the unsaved script, the second dismisses the report that the file
    // could not be opened.
    dialogs->message_answers = {MessageAnswer::no, MessageAnswer::ok};
    window->open();

    QCOMPARE(dialogs->messages.size(), 2);
    QVERIFY(dialogs->messages[1].text.contains(QDir::toNativeSeparators(name)));
    // Although the user agreed to give the script up, it has to stay until the new file has really
    // been read.
    QCOMPARE(box()->toPlainText(), u"mine"_s);
    QVERIFY(!window->is_saved());
}

void tst_editor_window_faults::file_vanishing_before_the_save_is_written_anew()
{
    const QString name = dir->filePath(u"vanishing.TXT"_s);
    box()->setPlainText(u"O:\n"_s);
    QVERIFY(choose_file_changed_once_chosen(name, [](const QString &chosen) { QFile::remove(chosen); }));
    window->save();

    // No message answer was queued: a file gone since it was chosen is simply created again,
    // without a question.
    QVERIFY(dialogs->messages.isEmpty());
    QCOMPARE(file_bytes(name), "### PILOT START ### 3\r\nO:\r\n### PILOT END ###\r\nCHCK_0096\r\n"_ba);
    QVERIFY(window->is_saved());
}

void tst_editor_window_faults::file_replaced_by_a_link_before_the_save_is_written_through_it()
{
    const QString name = dir->filePath(u"script.TXT"_s);
    const QString other = dir->filePath(u"other.TXT"_s);
    QVERIFY(put_file(other, "other"_ba));
    box()->setPlainText(u"O:\n"_s);
    // The link's target is relative, so it resolves in the link's own folder, to the other.TXT
    // laid out above. A QVERIFY that fails in here leaves just the lambda, not the test.
    QVERIFY(choose_file_changed_once_chosen(name, [](const QString &chosen) {
        QFile::remove(chosen);
        QVERIFY(QFile::link(u"other.TXT"_s, chosen));
    }));
    window->save();

    QVERIFY(dialogs->messages.isEmpty());
    // A save that renamed a new file over the name would have put a plain file in place of the
    // link and left other.TXT as it was.
    QVERIFY(QFileInfo(name).isSymLink());
    QCOMPARE(file_bytes(other), "### PILOT START ### 3\r\nO:\r\n### PILOT END ###\r\nCHCK_0096\r\n"_ba);
}

PELMOMEN_TEST_MAIN_WITH(QApplication, tst_editor_window_faults)
#include "tst_editor_window_faults.moc"
