/*
 * Puts a temporary folder into a state that an open or a save must refuse, lets ScriptFileService
 * try, and compares the whole Japanese message. Each data row pairs a Place with the reason
 * expected for it; lay_out builds that place on disk and gives back the name to use. The language
 * is set once before the first test, because the expected texts are Japanese. The save test also
 * compares the file's bytes before and after. Places that only permissions protect are skipped for
 * root.
 */
#include "common/system_reasons.h"
#include "common/translation.h"
#include "editor/script_file_service.h"
#include "tests/support/loud_failure.h"
#include "tests/support/privilege_skip.h"
#include "tests/support/test_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// What the window tells when a file cannot be opened or saved: the real
// cause, in Japanese whatever the desktop's language. "Is a directory" stayed
// English while "No such file or directory" came in Japanese, and a save into
// a folder one may not write said "Permission denied" as if of the file.
class tst_file_refusals : public QObject {
    Q_OBJECT
public:
    enum class Place {
        missing_file,
        missing_folder,
        file_as_folder,
        directory,
        unreadable_file,
        new_file_in_unwritable_folder,
        writable_file_in_unwritable_folder,
        linked_file_in_unwritable_folder,
        read_only_file,
    };
    Q_ENUM(Place)

private slots:
    // As the program does at start.
    void initTestCase() { translation::use_language_of(QLocale(QLocale::Japanese, QLocale::Japan)); }
    // Qt Test calls this before each data row, so the setting is made anew for every one.
    void init() { fail_on_warnings(); }
    void cleanupTestCase() { translation::use_language_of(QLocale::c()); }
    void an_open_names_the_cause_data();
    void an_open_names_the_cause();
    void a_save_names_the_cause_data();
    void a_save_names_the_cause();

private:
    // The file's name after laying out place in dir; empty when it could not be.
    static QString lay_out(const QTemporaryDir &dir, Place place);
};

namespace {

// chmod sets the mode as given, whatever the umask, so 0555 here is exactly 0555.
bool set_mode(const QString &path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// Root reads and writes anywhere: these cases need an ordinary user.
bool refused_by_permissions(tst_file_refusals::Place place)
{
    using P = tst_file_refusals::Place;
    // The places left out fail by their shape, a missing name or a wrong kind of entry, and so
    // fail for root too.
    return place == P::unreadable_file || place == P::new_file_in_unwritable_folder
           || place == P::writable_file_in_unwritable_folder || place == P::linked_file_in_unwritable_folder
           || place == P::read_only_file;
}

} // namespace

// Each case chains its steps with &&, so the first one that fails gives an empty name, which the
// tests check before anything else. Files are put in place before the folder loses its write bit,
// since nothing can be created in it afterwards.
QString tst_file_refusals::lay_out(const QTemporaryDir &dir, Place place)
{
    const QString script = "### PILOT START ### 3\r\nO:\r\n### PILOT END ###\r\nCHCK_0096\r\n"_L1;
    const QString folder = dir.filePath(u"folder"_s);
    // mkdir fails on a folder that exists, so each call needs a fresh QTemporaryDir.
    if (!QDir().mkdir(folder))
        return {};
    switch (place) {
    case Place::missing_file: return folder + u"/menu.TXT"_s;
    case Place::missing_folder: return folder + u"/gone/menu.TXT"_s;
    // The name passes through a plain file as if it were a folder, which the system reports
    // differently from a missing one.
    case Place::file_as_folder:
        return put_file(folder + u"/plain"_s, "x"_ba) ? folder + u"/plain/menu.TXT"_s : QString();
    case Place::directory: return QDir().mkdir(folder + u"/menu.TXT"_s) ? folder + u"/menu.TXT"_s : QString();
    case Place::unreadable_file:
        return put_file(folder + u"/menu.TXT"_s, script.toLatin1()) && set_mode(folder + u"/menu.TXT"_s, 0) ? folder + u"/menu.TXT"_s : QString();
    // 0555 still lets names in the folder be looked up, but no entry can be added, replaced or
    // removed.
    case Place::new_file_in_unwritable_folder: return set_mode(folder, 0555) ? folder + u"/menu.TXT"_s : QString();
    case Place::writable_file_in_unwritable_folder:
        return put_file(folder + u"/menu.TXT"_s, script.toLatin1()) && set_mode(folder, 0555) ? folder + u"/menu.TXT"_s : QString();
    // link gives the same file a second name, other.TXT. Replacing menu.TXT by a new file would
    // part the two names, so a save has to treat this file differently.
    case Place::linked_file_in_unwritable_folder:
        return put_file(folder + u"/menu.TXT"_s, script.toLatin1())
                       && ::link(QFile::encodeName(folder + u"/menu.TXT"_s).constData(),
                                 QFile::encodeName(folder + u"/other.TXT"_s).constData()) == 0
                       && set_mode(folder, 0555)
                   ? folder + u"/menu.TXT"_s
                   : QString();
    // The folder stays writable here, so the system itself would allow replacing the file by a
    // rename. The refusal has to come from the file's own mode.
    case Place::read_only_file:
        return put_file(folder + u"/menu.TXT"_s, script.toLatin1()) && set_mode(folder + u"/menu.TXT"_s, 0444) ? folder + u"/menu.TXT"_s : QString();
    }
    // Reached only by a value that is none of the cases above.
    return {};
}

// The unwritable folders have no rows here, since reading a file needs no write permission on its
// folder.
void tst_file_refusals::an_open_names_the_cause_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing file") << Place::missing_file << u"ファイルまたはフォルダーがありません"_s;
    QTest::newRow("missing folder") << Place::missing_folder << u"ファイルまたはフォルダーがありません"_s;
    QTest::newRow("a file where a folder should be") << Place::file_as_folder << u"途中のフォルダーがフォルダーではありません"_s;
    QTest::newRow("a directory") << Place::directory << u"ファイルではなくフォルダーです"_s;
    QTest::newRow("a file one may not read") << Place::unreadable_file << u"アクセスする権限がありません"_s;
}

void tst_file_refusals::an_open_names_the_cause()
{
    QFETCH(Place, place);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString name = lay_out(dir, place);
    QVERIFY(!name.isEmpty());
    // The effective user decides what the system permits, hence geteuid.
    if (refused_by_permissions(place) && ::geteuid() == 0)
        SKIP_FOR_PRIVILEGE("runs as root, who reads any file");
    const ScriptFileService::Opened opened = ScriptFileService().open(name);
    QVERIFY(!opened.script);
    QVERIFY(opened.message);
    // Both values go into one arg call, so a "%2" inside the path would not be taken for a place
    // to fill.
    QCOMPARE(opened.message->text, u"ファイル「%1」を開けません。\n%2"_s.arg(name, reason));
}

// missing_file has no row here: a save may create a file that is not there yet.
void tst_file_refusals::a_save_names_the_cause_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<QString>("reason"); // "@" stands for the folder
    QTest::newRow("missing folder") << Place::missing_folder << u"ファイルまたはフォルダーがありません"_s;
    QTest::newRow("a file where a folder should be") << Place::file_as_folder << u"途中のフォルダーがフォルダーではありません"_s;
    QTest::newRow("a directory") << Place::directory << u"ファイルではなくフォルダーです"_s;
    const QString folder_refuses = u"フォルダー「@」に書き込む権限がありません（保存では、同じフォルダーに新しいファイルを書いてから元のファイルと置き換えます）"_s;
    QTest::newRow("a new file in a folder one may not write") << Place::new_file_in_unwritable_folder << folder_refuses;
    // The file itself would take the bytes; the new file beside it is refused.
    QTest::newRow("a writable file in a folder one may not write") << Place::writable_file_in_unwritable_folder << folder_refuses;
    // A file with a second name is written in place, after a copy beside it.
    QTest::newRow("a file with a second name in a folder one may not write")
        << Place::linked_file_in_unwritable_folder
        << u"アクセスする権限がありません\nファイルに直接書き込む前に、元の内容の控えをフォルダー「@」に作れませんでした。"_s;
    QTest::newRow("a read-only file") << Place::read_only_file << u"アクセスする権限がありません"_s;
}

void tst_file_refusals::a_save_names_the_cause()
{
    QFETCH(Place, place);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString name = lay_out(dir, place);
    QVERIFY(!name.isEmpty());
    if (refused_by_permissions(place) && ::geteuid() == 0)
        SKIP_FOR_PRIVILEGE("runs as root, who writes anywhere");
    // Taken before the save, so that the last comparison can show a refused save left the content
    // alone. It matters most for the file with a second name, which would be written in place.
    const QByteArray before = file_bytes(name);
    const ScriptFileService::Saved saved = ScriptFileService().save(name, QByteArrayView("O:\r\n"));
    QVERIFY(!saved.ok);
    QVERIFY(saved.message);
    // The folder's path exists only once the test runs, so the rows carry "@" in its place.
    reason.replace(u"@"_s, dir.filePath(u"folder"_s));
    QCOMPARE(saved.message->text, u"ファイル「%1」に保存できません。\n%2\n\nスクリプトは変更されていません。"_s.arg(name, reason));
    QCOMPARE(file_bytes(name), before);
    // So that the folder can be cleaned up.
    set_mode(dir.filePath(u"folder"_s), 0755);
}

PELMOMEN_TEST_MAIN_WITH(QCoreApplication, tst_file_refusals)
#include "tst_file_refusals.moc"
