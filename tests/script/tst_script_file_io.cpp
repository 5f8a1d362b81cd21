/*
 * Runs write_script_file() and read_script_file() on real files and compares what lies on disk
 * before and after: bytes, folder listing, mode, owner, inode and free space. A saving test
 * typically lays out the old file, notes its state, saves, and then checks both the outcome and
 * the disk. A kept or changed inode tells which way the save went: written into the old file, or a
 * new file renamed over it. Each data row gets its own folder and mounts from init(), and
 * cleanup() takes them down again. Rows that need root or a mount are skipped where the right is
 * missing.
 */
#include "script/piecewise_write.h"
#include "script/script_reader.h"
#include "script/script_writer.h"
#include "tests/support/loud_failure.h"
#include "tests/support/privilege_skip.h"
#include "tests/support/scratch_mounts.h"
#include "tests/support/test_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Bytes that differ from one offset to the next, so that a truncated or
// shifted file never compares equal to the whole.
QByteArray pattern(qsizetype size, int seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // The i / 251 term keeps the bytes from repeating every 256: with seed 0, byte 0 is 0 and byte
    // 256 is (7936 + 0 + 1) % 256 = 1. Seeds 1 and 2 put 17 between the bytes at each offset, so
    // the old and the new content of a test agree nowhere. The loop fills the whole array, which
    // starts uninitialized.
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + seed * 17 + i / 251) % 256);
    return bytes;
}

// The text depends on the locale. That does no harm to the comparisons, because the expected and
// the actual reason both come through here.
QString system_reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A failure as the tests name it: its kind, and the system's reason or the folder.
QString described(const FileFailure &failure)
{
    switch (failure.kind) {
    case FileFailure::Kind::none: return u"none"_s;
    case FileFailure::Kind::system: return u"system: "_s + system_reason(failure.error_number);
    case FileFailure::Kind::too_large: return u"too large"_s;
    case FileFailure::Kind::not_a_file: return u"not a file"_s;
    case FileFailure::Kind::folder_not_writable: return u"folder not writable: "_s + failure.folder;
    }
    // Reached for a kind without a case above. The empty text matches none of the reasons the
    // tests expect, so such a kind fails the test.
    return {};
}

// Wraps an expected error number as a FileFailure, so that it gets the same "system: " wording as
// the failure it is compared with.
QString described(int error)
{
    return described(FileFailure::of_system(error));
}

// Every name in the folder, hidden ones included: a left-over temporary file shows here.
QStringList entries(const QString &dir)
{
    // QDir::System is needed for named pipes and dangling links, which the listing would otherwise
    // drop. Sorting by name lets two listings be compared as they are.
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The permission bits (with setuid, setgid and sticky) of path itself, or -1.
int mode_of(const QString &path)
{
    // stat() follows symbolic links, so for a link this gives the mode of the file it leads to.
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    // The mask drops the file type and keeps the twelve permission bits: 0100640 becomes 0640.
    return int(st.st_mode & 07777);
}

// chmod() is not subject to the umask, so the file gets exactly this mode, which a mode given on
// creation would not ensure.
bool set_mode(const QString &path, int mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0;
}

// The word struct is needed in the return type, because the function stat() hides the struct of
// the same name. When stat() fails, the inode is 0, which stands for no file.
struct stat stat_of(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        st.st_ino = 0;
    return st;
}

// A group the saver may give a file that is not the one a new file gets: one
// of its other groups, or as root any. Nothing when it has none.
std::optional<gid_t> another_group_of_the_saver()
{
    // Root may give a file to a group it is not in, so a fixed number will do.
    if (::geteuid() == 0)
        return gid_t(65534);
    gid_t groups[256];
    // On an error, such as more than 256 groups, getgroups() returns -1. The loop then does not
    // run, and the result is the same as for a saver without another group.
    const int count = ::getgroups(256, groups);
    for (int i = 0; i < count; ++i) {
        // The effective group is passed over because a new file normally gets it anyway: a save
        // that forgot to restore the group would go unnoticed.
        if (groups[i] != ::getegid())
            return groups[i];
    }
    return std::nullopt;
}

// Runs save in a child process, as the user nobody (uid and gid 65534,
// no other groups) when as_nobody; its exit status, 0 when save returned true.
// For a save whose process must end halfway, as in a crash, save may _exit().
int in_child(bool as_nobody, const std::function<bool()> &save)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // The order matters: once setuid() has given up root, the process may no longer change its
        // groups. Status 90 keeps a failed change of user apart from a failed save, which gives 1.
        // The child leaves through _exit(), so the exit handlers and the stdio buffers it shares
        // with the parent's copy are not run or flushed twice.
        if (as_nobody && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(90);
        ::_exit(save() ? 0 : 1);
    }
    int status = 0;
    // -1 covers a failed fork, a failed wait and a child ended by a signal. It cannot be mistaken
    // for an exit status, which lies between 0 and 255.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

qint64 bytes_available(const QString &dir)
{
    QStorageInfo storage(dir);
    // QStorageInfo keeps the figures it has read, so refresh() makes sure the number is the
    // present one.
    storage.refresh();
    return storage.bytesAvailable();
}

} // namespace

// Saving replaces the script file all or nothing, and reading gives back its
// bytes; every failure comes with the reason the system gave. All on real file
// systems, small tmpfs mounts included.
class tst_script_file_io : public QObject {
    Q_OBJECT
public:
    // Where a save is sent; the test's switch builds the layout for each value. Links stand apart
    // from the things they lead to because the link itself must survive the failed save too.
    enum class Place {
        MissingFolder,
        FolderIsAFile,
        TargetIsADirectory,
        LinkToADirectory,
        TargetIsAPipe,
        LinkToAPipe,
        ReadOnlyMount,
        ReadOnlyMountNewFile
    };
    Q_ENUM(Place)
    enum class ReadPlace { MissingFile, MissingFolder, Directory, LinkToADirectory, DanglingLink };
    Q_ENUM(ReadPlace)

private slots:
    // QTest calls init() and cleanup() around each data row, not just once per test. A slot whose
    // name ends in _data fills the table for the slot named before the ending, so the two must be
    // renamed together.
    void init();
    void cleanup();

    void saving_more_than_the_free_space_fails_and_keeps_the_old_file_data();
    void saving_more_than_the_free_space_fails_and_keeps_the_old_file();
    void saving_what_just_fits_the_free_space_succeeds_data();
    void saving_what_just_fits_the_free_space_succeeds();
    void a_failed_save_reports_the_reason_and_keeps_what_was_there_data();
    void a_failed_save_reports_the_reason_and_keeps_what_was_there();

    void a_save_gives_back_every_byte_on_reading_data();
    void a_save_gives_back_every_byte_on_reading();
    void a_save_keeps_the_permissions_data();
    void a_save_keeps_the_permissions();
    void a_save_through_a_symbolic_link_replaces_its_target_and_keeps_the_link_data();
    void a_save_through_a_symbolic_link_replaces_its_target_and_keeps_the_link();

    void a_save_replaces_the_file_and_keeps_its_owner_and_group_data();
    void a_save_replaces_the_file_and_keeps_its_owner_and_group();
    void a_save_over_a_file_with_other_names_writes_into_it_data();
    void a_save_over_a_file_with_other_names_writes_into_it();
    void a_save_writes_into_a_file_whose_owner_or_group_a_new_file_cannot_take_data();
    void a_save_writes_into_a_file_whose_owner_or_group_a_new_file_cannot_take();
    void a_failed_save_into_the_file_leaves_its_old_content_data();
    void a_failed_save_into_the_file_leaves_its_old_content();
    void a_save_killed_while_writing_into_the_file_leaves_the_old_content_beside_it();
    void content_made_as_it_is_written_replaces_the_file_only_whole_data();
    void content_made_as_it_is_written_replaces_the_file_only_whole();

    void reading_what_is_not_a_file_fails_with_the_reason_data();
    void reading_what_is_not_a_file_fails_with_the_reason();
    void reading_an_unreadable_file_fails_with_the_reason();
    void reading_a_pipe_gives_every_byte_written_into_it();

private:
    // An empty string means success; otherwise it is the reason for the refusal, which the callers
    // put into their skip message.
    QString mount_tmpfs(const QString &name, const QString &size) { return m_mounts->mount_tmpfs(name, size); }
    QString remount_read_only(const QString &mount_point) { return m_mounts->remount_read_only(mount_point); }
    static QString run(const QString &program, const QStringList &arguments) { return ScratchMounts::run(program, arguments); }

    // The order of these two members counts: they are destroyed in reverse, so the mounts go
    // before the folder they lie in, even when cleanup() has not run.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScratchMounts> m_mounts;
};

// A macro rather than a function, because it declares dir in the caller's scope and the skip has
// to act in the test itself. It expands to several statements, so it needs a block around it after
// an if or a case label.
#define MOUNT_OR_SKIP(dir, name, size)                                                                                 \
    const QString dir = m_dir->filePath(name);                                                                         \
    if (const QString why = mount_tmpfs(name, size); !why.isEmpty())                                                   \
        SKIP_FOR_PRIVILEGE(qPrintable(u"needs a tmpfs of its own, and mounting one was refused: "_s + why));

void tst_script_file_io::init()
{
    fail_on_warnings();
    m_dir = std::make_unique<QTemporaryDir>();
    // A failed check returns from init() at once, leaving m_mounts empty. QTest then does not run
    // the test for that row, so nothing uses the empty pointer.
    QVERIFY2(m_dir->isValid(), qPrintable(m_dir->errorString()));
    m_mounts = std::make_unique<ScratchMounts>(m_dir->path());
}

void tst_script_file_io::cleanup()
{
    m_mounts.reset(); // unmounts before the folder goes
    m_dir.reset();
}

// --- a full disk ---------------------------------------------------------------

void tst_script_file_io::saving_more_than_the_free_space_fails_and_keeps_the_old_file_data()
{
    // On a 64 KiB tmpfs (4 KiB blocks). The new content is the free space left
    // beside the old file plus `over` bytes.
    QTest::addColumn<qsizetype>("old_size"); // -1: no old file
    QTest::addColumn<qsizetype>("over");
    QTest::addColumn<qsizetype>("tail"); // > 0: given as two pieces, the last of this size

    // The old 1000 bytes take one 4 KiB block, which leaves 61440 bytes; the new content is then
    // 61441 bytes long.
    QTest::newRow("one byte over, in one piece written at once") << qsizetype(1000) << qsizetype(1) << qsizetype(0);
    // 56 KiB of old content leave 8192 bytes, so 8193 are saved. They fit in Qt's 16 KiB write
    // buffer, so the full disk may show only when the buffer is flushed, not when the bytes are
    // handed over.
    QTest::newRow("one byte over, in a small tail held in the write buffer") << qsizetype(56 * 1024) << qsizetype(1) << qsizetype(0);
    QTest::newRow("one byte over, the old file filling all but one block") << qsizetype(60 * 1024) << qsizetype(1) << qsizetype(0);
    QTest::newRow("many pieces over") << qsizetype(1000) << qsizetype(200 * 1024) << qsizetype(0);
    // Nothing is left free, so a single byte is saved, and even that must fail.
    QTest::newRow("one byte over, the old file filling the disk") << qsizetype(64 * 1024) << qsizetype(1) << qsizetype(0);
    QTest::newRow("no old file, one byte over") << qsizetype(-1) << qsizetype(1) << qsizetype(0);
    QTest::newRow("no old file, many pieces over") << qsizetype(-1) << qsizetype(1024 * 1024) << qsizetype(0);
    // Of 61441 bytes the first piece takes 61411 and still fits; the disk fills up within the last
    // 30.
    QTest::newRow("one byte over, in the last of two pieces") << qsizetype(1000) << qsizetype(1) << qsizetype(30);
    // Here the first piece is exactly the 61440 free bytes, and the last 30 find no room at all.
    QTest::newRow("a piece after the disk is full") << qsizetype(1000) << qsizetype(30) << qsizetype(30);
}

void tst_script_file_io::saving_more_than_the_free_space_fails_and_keeps_the_old_file()
{
    QFETCH(qsizetype, old_size);
    QFETCH(qsizetype, over);
    QFETCH(qsizetype, tail);
    MOUNT_OR_SKIP(disk, u"disk"_s, u"64k"_s);

    const QString path = disk + u"/script.txt"_s;
    // The size -1 stands for no old file and is raised to 0 here, as a byte array cannot have a
    // negative size.
    const QByteArray old = pattern(std::max<qsizetype>(old_size, 0), 1);
    if (old_size >= 0) {
        QVERIFY(put_file(path, old));
        QVERIFY(set_mode(path, 0640));
    }
    const QStringList names_before = entries(disk);
    const qint64 free_before = bytes_available(disk);
    // QStorageInfo gives -1 for a place it cannot read, which would spoil the sizes worked out
    // below.
    QVERIFY(free_before >= 0);

    // Measured with the old file in place, so a save that first emptied that file would be found
    // out: with 1000 old bytes, 61441 new ones would fit on the emptied 64 KiB disk, and the save
    // would wrongly succeed.
    const QByteArray content = pattern(free_before + over, 2);
    // With a tail of 0 the first view is the whole content and the second is empty; the
    // single-piece overload is called then. The views point into content, which has to outlive the
    // save.
    const QByteArrayView pieces[] = {QByteArrayView(content).chopped(tail), QByteArrayView(content).last(tail)};
    const WriteOutcome outcome = tail > 0 ? write_script_file(path, pieces) : write_script_file(path, content);

    QVERIFY(!outcome.ok);
    QCOMPARE(described(outcome.failure), described(ENOSPC));
    QCOMPARE(entries(disk), names_before);
    if (old_size >= 0) {
        QVERIFY(file_bytes(path) == old);
        QCOMPARE(mode_of(path), 0640);
    }
    // Nothing written for the failed save still holds space.
    QCOMPARE(bytes_available(disk), free_before);
}

void tst_script_file_io::saving_what_just_fits_the_free_space_succeeds_data()
{
    QTest::addColumn<qsizetype>("old_size"); // -1: no old file

    // The content fills the free space to the last byte: 61440 bytes for this row, then 8192, 4096
    // and, without an old file, 65536. Saving needs room for the content and not a block more.
    QTest::newRow("in one piece written at once") << qsizetype(1000);
    QTest::newRow("in a small tail held in the write buffer") << qsizetype(56 * 1024);
    QTest::newRow("in one block") << qsizetype(60 * 1024);
    QTest::newRow("no old file, the whole disk") << qsizetype(-1);
}

void tst_script_file_io::saving_what_just_fits_the_free_space_succeeds()
{
    QFETCH(qsizetype, old_size);
    MOUNT_OR_SKIP(disk, u"disk"_s, u"64k"_s);

    const QString path = disk + u"/script.txt"_s;
    if (old_size >= 0)
        QVERIFY(put_file(path, pattern(old_size, 1)));
    const qint64 free_before = bytes_available(disk);
    QVERIFY(free_before > 0);

    // The old file is still there while the new one is written beside it.
    const QByteArray content = pattern(free_before, 2);
    const WriteOutcome outcome = write_script_file(path, content);

    QVERIFY2(outcome.ok, qPrintable(described(outcome.failure)));
    QCOMPARE(described(outcome.failure), u"none"_s);
    // The script alone is listed, so the file written beside it was renamed into place and not
    // copied.
    QCOMPARE(entries(disk), QStringList{u"script.txt"_s});
    QCOMPARE(QFileInfo(path).size(), content.size());
    QVERIFY(file_bytes(path) == content);
}

// --- other places a save cannot go ------------------------------------------------

void tst_script_file_io::a_failed_save_reports_the_reason_and_keeps_what_was_there_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<QStringList>("failures"); // the failure, described, starts with one of these

    QTest::newRow("missing folder") << Place::MissingFolder << QStringList{described(ENOENT)};
    QTest::newRow("a file where the folder should be") << Place::FolderIsAFile << QStringList{described(ENOTDIR)};
    QTest::newRow("target is a directory") << Place::TargetIsADirectory << QStringList{described(EISDIR)};
    QTest::newRow("target is a link to a directory") << Place::LinkToADirectory << QStringList{described(EISDIR)};
    // The save file put a file in its place; as root it would so replace /dev/null.
    QTest::newRow("target is a named pipe") << Place::TargetIsAPipe << QStringList{u"not a file"_s};
    QTest::newRow("target is a link to a named pipe") << Place::LinkToAPipe << QStringList{u"not a file"_s};
    // Either reason will do. The second stops after the colon because described() appends the
    // folder's path, which is not known until the test has made its mount; the test therefore
    // compares only the start.
    QTest::newRow("read-only mount, over an old file")
        << Place::ReadOnlyMount << QStringList{described(EROFS), u"folder not writable: "_s};
    QTest::newRow("read-only mount, a new file") << Place::ReadOnlyMountNewFile << QStringList{described(EROFS)};
}

void tst_script_file_io::a_failed_save_reports_the_reason_and_keeps_what_was_there()
{
    QFETCH(Place, place);
    QFETCH(QStringList, failures);

    QString folder = m_dir->path();
    QString path;
    const QByteArray old = pattern(5000, 1);
    QString old_path; // where the old content lies, if anywhere
    switch (place) {
    case Place::MissingFolder:
        path = folder + u"/no such folder/script.txt"_s;
        break;
    case Place::FolderIsAFile:
        old_path = folder + u"/script.txt"_s;
        QVERIFY(put_file(old_path, old));
        path = old_path + u"/script.txt"_s;
        break;
    case Place::TargetIsADirectory:
        path = folder + u"/script.txt"_s;
        QVERIFY(QDir().mkdir(path));
        // A file inside the directory lets the checks below see that its content was left alone.
        old_path = path + u"/inside.txt"_s;
        QVERIFY(put_file(old_path, old));
        break;
    case Place::LinkToADirectory:
        QVERIFY(QDir().mkdir(folder + u"/real"_s));
        old_path = folder + u"/real/inside.txt"_s;
        QVERIFY(put_file(old_path, old));
        path = folder + u"/script.txt"_s;
        // The target is relative, so it is resolved from the link's own folder and not from the
        // working directory.
        QVERIFY(QFile::link(u"real"_s, path));
        break;
    case Place::TargetIsAPipe:
    case Place::LinkToAPipe:
        path = folder + u"/script.txt"_s;
        // Opening a pipe for writing normally waits for a reader, and none comes here. A save that
        // simply opened its target would hang the test rather than fail.
        QVERIFY(::mkfifo(QFile::encodeName(folder + u"/pipe"_s).constData(), 0600) == 0);
        if (place == Place::TargetIsAPipe)
            QVERIFY(QFile::rename(folder + u"/pipe"_s, path));
        else
            QVERIFY(QFile::link(u"pipe"_s, path));
        break;
    case Place::ReadOnlyMount:
    // The braces are required: the macro declares a variable, and a later case label may not jump
    // past its initialization.
    case Place::ReadOnlyMountNewFile: {
        MOUNT_OR_SKIP(disk, u"disk"_s, u"1m"_s);
        folder = disk;
        path = disk + u"/script.txt"_s;
        if (place == Place::ReadOnlyMount) {
            old_path = path;
            // The old file has to be written before the remount, after which the disk takes no
            // more writes.
            QVERIFY(put_file(path, old));
        }
        if (const QString why = remount_read_only(disk); !why.isEmpty())
            SKIP_FOR_PRIVILEGE(qPrintable(u"needs a read-only tmpfs, and remounting was refused: "_s + why));
        break;
    }
    }
    // Taken once the layout is complete. In the row with the missing folder, the same list
    // afterwards also shows that the save did not create that folder.
    const QStringList names_before = entries(folder);

    const WriteOutcome outcome = write_script_file(path, pattern(3000, 2));

    QVERIFY(!outcome.ok);
    const QString failure = described(outcome.failure);
    QVERIFY2(std::any_of(failures.cbegin(), failures.cend(), [&](const QString &start) { return failure.startsWith(start); }),
             qPrintable(failure));
    QCOMPARE(entries(folder), names_before);
    if (!old_path.isEmpty())
        QVERIFY(file_bytes(old_path) == old);
    if (place == Place::TargetIsADirectory)
        QCOMPARE(entries(path), QStringList{u"inside.txt"_s});
    if (place == Place::LinkToADirectory || place == Place::LinkToAPipe)
        QVERIFY(QFileInfo(path).isSymLink());
    if (place == Place::TargetIsAPipe || place == Place::LinkToAPipe) {
        struct stat st {};
        // stat() follows the link, so this one check covers the pipe itself and the pipe behind
        // the link.
        QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
        QVERIFY(S_ISFIFO(st.st_mode));
    }
}

// --- what a save keeps ------------------------------------------------------------

void tst_script_file_io::a_save_gives_back_every_byte_on_reading_data()
{
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<bool>("has_old");
    QTest::addColumn<bool>("in_pieces"); // as a save gives them: start line, body, end lines

    // Around the writer's 64 KiB pieces and Qt's 16 KiB write buffer.
    for (const qsizetype size : {0, 1, 16383, 16384, 65535, 65536, 65537, 3 * 65536 + 7}) {
        // Eight sizes with three rows each. addRow() formats as printf does, so the size is cast
        // to the type that %lld expects.
        QTest::addRow("%lld bytes over an old file", qlonglong(size)) << size << true << false;
        QTest::addRow("%lld bytes as a new file", qlonglong(size)) << size << false << false;
        QTest::addRow("%lld bytes in three pieces", qlonglong(size)) << size << true << true;
    }
}

void tst_script_file_io::a_save_gives_back_every_byte_on_reading()
{
    QFETCH(qsizetype, size);
    QFETCH(bool, has_old);
    QFETCH(bool, in_pieces);

    const QString path = m_dir->filePath(u"script.txt"_s);
    if (has_old)
        QVERIFY(put_file(path, pattern(100 * 1024, 1))); // longer than any new content
    const QByteArray content = pattern(size, 2);

    // The limits keep the three pieces adding up to size, however small it is: 16383 bytes split
    // into 23, 16330 and 30, one byte into 1, 0 and 0, and an empty content into three empty
    // pieces.
    const qsizetype head = std::min<qsizetype>(23, size);
    const qsizetype tail = std::min<qsizetype>(30, size - head);
    const QByteArrayView whole(content);
    const QByteArrayView pieces[] = {whole.first(head), whole.sliced(head, size - head - tail), whole.last(tail)};
    const WriteOutcome written = in_pieces ? write_script_file(path, pieces) : write_script_file(path, content);
    QVERIFY2(written.ok, qPrintable(described(written.failure)));
    QCOMPARE(described(written.failure), u"none"_s);

    const ReadOutcome read = read_script_file(path);
    QVERIFY2(read.ok, qPrintable(described(read.failure)));
    QCOMPARE(described(read.failure), u"none"_s);
    // The sizes are compared first, as that gives a readable message. The bytes go through
    // QVERIFY, which prints no content when it fails.
    QCOMPARE(read.script.source.size(), content.size());
    QVERIFY(read.script.source == content);
    QCOMPARE(entries(m_dir->path()), QStringList{u"script.txt"_s});
}

void tst_script_file_io::a_save_keeps_the_permissions_data()
{
    QTest::addColumn<int>("mode");

    QTest::newRow("0640") << 0640;
    QTest::newRow("0600") << 0600;
    QTest::newRow("0604") << 0604;
    QTest::newRow("0755") << 0755;
    QTest::newRow("0666") << 0666;
    // Root may replace these; Qt's own permission copy used to leave 0644 and 0600.
    QTest::newRow("0444, read-only") << 0444;
    QTest::newRow("0400") << 0400;
    QTest::newRow("0000") << 0000;
    // Qt's copy knows no setuid, setgid or sticky bit.
    QTest::newRow("04755, setuid") << 04755;
    QTest::newRow("02750, setgid") << 02750;
    QTest::newRow("01644, sticky") << 01644;
}

void tst_script_file_io::a_save_keeps_the_permissions()
{
    QFETCH(int, mode);

    const QString path = m_dir->filePath(u"script.txt"_s);
    QVERIFY(put_file(path, pattern(100, 1)));
    QVERIFY(set_mode(path, mode));
    // Makes sure the mode took hold. The system may silently drop the set-group-ID bit when the
    // file's group is not one of the caller's, and that should not be blamed on the save.
    QCOMPARE(mode_of(path), mode);
    // For 0444, 0400 and 0000 an ordinary user is refused here and the row is skipped, while root
    // goes on.
    if (::access(QFile::encodeName(path).constData(), W_OK) != 0)
        SKIP_FOR_PRIVILEGE("only root may replace a file without write permission");
    // More than one of the writer's 64 KiB pieces, so the mode has to survive a save made of
    // several writes.
    const QByteArray content = pattern(70000, 2);

    const WriteOutcome outcome = write_script_file(path, content);

    QVERIFY2(outcome.ok, qPrintable(described(outcome.failure)));
    QCOMPARE(mode_of(path), mode);
    QVERIFY(file_bytes(path) == content);
}

void tst_script_file_io::a_save_through_a_symbolic_link_replaces_its_target_and_keeps_the_link_data()
{
    // The link is links/script.txt under the test's folder.
    QTest::addColumn<QString>("link_to"); // as written in the link; %1 is the test's folder
    QTest::addColumn<QString>("target");  // the file it leads to, under the test's folder
    QTest::addColumn<QString>("via");     // links/script.txt leads here first, a link to link_to; or empty

    // In this row the target lies in the link's own folder, so the listing of links also covers
    // whatever a save might leave beside the target.
    QTest::newRow("relative, same folder") << u"real.txt"_s << u"links/real.txt"_s << QString();
    QTest::newRow("relative, other folder") << u"../files/real.txt"_s << u"files/real.txt"_s << QString();
    QTest::newRow("absolute, other folder") << u"%1/files/real.txt"_s << u"files/real.txt"_s << QString();
    QTest::newRow("a link to a link") << u"../files/real.txt"_s << u"files/real.txt"_s << u"links/middle.txt"_s;
}

void tst_script_file_io::a_save_through_a_symbolic_link_replaces_its_target_and_keeps_the_link()
{
    QFETCH(QString, link_to);
    QFETCH(QString, target);
    QFETCH(QString, via);

    const QDir dir(m_dir->path());
    QVERIFY(dir.mkpath(u"links"_s));
    QVERIFY(dir.mkpath(u"files"_s));
    const QString target_path = dir.filePath(target);
    const QString link_path = dir.filePath(u"links/script.txt"_s);
    QVERIFY(put_file(target_path, pattern(5000, 1)));
    QVERIFY(set_mode(target_path, 0640));
    // arg() is called only where there is a %1 to fill, as it logs a warning when there is none.
    const QString link_text = link_to.contains(u"%1"_s) ? link_to.arg(m_dir->path()) : link_to;
    if (via.isEmpty()) {
        QVERIFY(QFile::link(link_text, link_path));
    } else {
        QVERIFY(QFile::link(link_text, dir.filePath(via)));
        // Only the file name goes into the link, since both links lie in the same folder:
        // links/script.txt leads to middle.txt, and that to ../files/real.txt.
        QVERIFY(QFile::link(QFileInfo(via).fileName(), link_path));
    }
    // Proves the layout before the save: a link that led elsewhere would make the later checks
    // meaningless.
    QCOMPARE(QFileInfo(link_path).canonicalFilePath(), QFileInfo(target_path).canonicalFilePath());
    const QString link_before = QFileInfo(link_path).symLinkTarget();
    const QStringList links_before = entries(dir.filePath(u"links"_s));
    const QStringList files_before = entries(dir.filePath(u"files"_s));
    const QByteArray content = pattern(70000, 2);

    const WriteOutcome outcome = write_script_file(link_path, content);

    QVERIFY2(outcome.ok, qPrintable(described(outcome.failure)));
    QVERIFY(QFileInfo(link_path).isSymLink());
    QCOMPARE(QFileInfo(link_path).symLinkTarget(), link_before);
    if (!via.isEmpty())
        QVERIFY(QFileInfo(dir.filePath(via)).isSymLink());
    QVERIFY(!QFileInfo(target_path).isSymLink());
    QVERIFY(file_bytes(target_path) == content);
    QCOMPARE(mode_of(target_path), 0640);
    // Both folders are compared, because a temporary file could be left beside the link as well as
    // beside its target.
    QCOMPARE(entries(dir.filePath(u"links"_s)), links_before);
    QCOMPARE(entries(dir.filePath(u"files"_s)), files_before);
}

// --- reading ----------------------------------------------------------------------

// --- which way a save goes --------------------------------------------------------

void tst_script_file_io::a_save_replaces_the_file_and_keeps_its_owner_and_group_data()
{
    QTest::addColumn<bool>("another_owner"); // the file is another user's, nobody's (root only)
    QTest::addColumn<bool>("another_group"); // in another group of the saver's
    QTest::addColumn<int>("mode");

    // A folder shared by a group: the others in it keep the file.
    QTest::newRow("in another group of the saver's, shared with it") << false << true << 0660;
    QTest::newRow("in another group, set-group-ID") << false << true << 02755;
    QTest::newRow("another user's, saved by root") << true << false << 0644;
    QTest::newRow("another user's in another group, set-user-ID, saved by root") << true << true << 04755;
}

void tst_script_file_io::a_save_replaces_the_file_and_keeps_its_owner_and_group()
{
    QFETCH(bool, another_owner);
    QFETCH(bool, another_group);
    QFETCH(int, mode);
    if (another_owner && ::geteuid() != 0)
        SKIP_FOR_PRIVILEGE("only root may give a file to another user");
    const std::optional<gid_t> group = another_group_of_the_saver();
    // Past this point group holds a value whenever another_group is set, which the dereference in
    // chown() below relies on.
    if (another_group && !group)
        SKIP_FOR_PRIVILEGE("the saver is in no group but its own");

    const QString path = m_dir->filePath(u"script.txt"_s);
    QVERIFY(put_file(path, pattern(100, 1)));
    // An id of -1 tells chown() to leave that owner or group as it is.
    QVERIFY(::chown(QFile::encodeName(path).constData(), another_owner ? uid_t(65534) : uid_t(-1),
                    another_group ? *group : gid_t(-1)) == 0);
    // The mode is set after the owner, because chown() may clear the set-user-ID and set-group-ID
    // bits. The other way round, the 04755 row could start out as 0755.
    QVERIFY(set_mode(path, mode));
    const struct stat before = stat_of(path);
    const QByteArray content = pattern(70000, 2);

    const WriteOutcome outcome = write_script_file(path, content);

    QVERIFY2(outcome.ok, qPrintable(described(outcome.failure)));
    const struct stat after = stat_of(path);
    // The old file exists until the rename, so the new one cannot have been given the same inode
    // number by chance.
    QVERIFY(after.st_ino != before.st_ino); // a new file, renamed into its place
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    QCOMPARE(mode_of(path), mode);
    QVERIFY(file_bytes(path) == content);
    QCOMPARE(entries(m_dir->path()), QStringList{u"script.txt"_s});
}

void tst_script_file_io::a_save_over_a_file_with_other_names_writes_into_it_data()
{
    QTest::addColumn<QStringList>("other_names"); // hard links, under the test's folder
    QTest::addColumn<bool>("through_a_link");     // saved through a symbolic link to script.txt
    QTest::addColumn<int>("mode");

    QTest::newRow("one other name") << QStringList{u"other.txt"_s} << false << 0644;
    QTest::newRow("two others, one in another folder") << QStringList{u"other.txt"_s, u"sub/third.txt"_s} << false << 0600;
    QTest::newRow("through a symbolic link") << QStringList{u"sub/other.txt"_s} << true << 0640;
    QTest::newRow("set-user-ID") << QStringList{u"other.txt"_s} << false << 04755;
    QTest::newRow("set-group-ID") << QStringList{u"other.txt"_s} << false << 02750;
}

void tst_script_file_io::a_save_over_a_file_with_other_names_writes_into_it()
{
    QFETCH(QStringList, other_names);
    QFETCH(bool, through_a_link);
    QFETCH(int, mode);

    // Made for each row, used or not: some of the other names and the symbolic link go into it,
    // and its listing is compared at the end.
    QVERIFY(QDir(m_dir->path()).mkpath(u"sub"_s));
    const QString path = m_dir->filePath(u"script.txt"_s);
    // Longer than the new content: what is left of it must go.
    QVERIFY(put_file(path, pattern(300000, 1)));
    QVERIFY(set_mode(path, mode));
    // These are hard links made with the system's link(); QFile::link() would make symbolic ones,
    // which do not add a name to the file.
    for (const QString &name : other_names)
        QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(m_dir->filePath(name)).constData()) == 0);
    QString saved_as = path;
    if (through_a_link) {
        saved_as = m_dir->filePath(u"sub/link.txt"_s);
        QVERIFY(QFile::link(u"../script.txt"_s, saved_as));
    }
    const struct stat before = stat_of(path);
    const QStringList names_before = entries(m_dir->path());
    const QStringList sub_before = entries(m_dir->filePath(u"sub"_s));
    const QByteArray content = pattern(200000, 2);

    const WriteOutcome outcome = write_script_file(saved_as, content);

    QVERIFY2(outcome.ok, qPrintable(described(outcome.failure)));
    const struct stat after = stat_of(path);
    // The same inode and the same number of links mean that the names still share one file. A
    // rename over script.txt would have left the others with the old content.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_nlink, before.st_nlink);
    // Writing into a file may clear its set-ID bits, so for 04755 and 02750 the mode has to be put
    // back after the last write.
    QCOMPARE(mode_of(path), mode);
    QVERIFY(file_bytes(path) == content);
    for (const QString &name : other_names)
        QVERIFY2(file_bytes(m_dir->filePath(name)) == content, qPrintable(name));
    // The copy of the old content kept meanwhile is gone.
    QCOMPARE(entries(m_dir->path()), names_before);
    QCOMPARE(entries(m_dir->filePath(u"sub"_s)), sub_before);
    if (through_a_link)
        QVERIFY(QFileInfo(saved_as).isSymLink());
}

namespace {

// Content made as it is written: count pieces of bytes, then, if stops_at is
// one of them, the end there, short of the rest.
class MadePieces final : public ContentPieces {
public:
    // With stops_at -1 the content is never cut short, because given_ counts up from 0. checked is
    // the promise, passed on by may_stop(), that the content will come whole.
    MadePieces(qsizetype count, qsizetype stops_at, bool checked)
        : count_(count), stops_at_(stops_at), checked_(checked)
    {
    }
    QByteArrayView next() override
    {
        // An empty view ends the content in both cases; only stopped() tells an early end from the
        // regular one. It is therefore meaningful only after next() has returned empty.
        if (given_ == count_ || given_ == stops_at_) {
            stopped_ = given_ == stops_at_;
            return {};
        }
        // The piece is kept in a member because the returned view points into it. The next call
        // replaces it, so the view must be used up before then.
        piece_ = pattern(40000 + given_, int(given_));
        whole_.append(piece_);
        ++given_;
        return piece_;
    }
    // Deliberately inexact: six pieces hold 40000 to 40005 bytes, 240015 together, while the hint
    // says 240000. A writer may plan with it but must not cut the content there.
    qint64 size_hint() const override { return 40000 * count_; }
    bool may_stop() const override { return !checked_; }
    bool stopped() const override { return stopped_; }
    const QByteArray &whole() const { return whole_; }
    qsizetype given() const { return given_; }

private:
    qsizetype count_, stops_at_;
    bool checked_;
    bool stopped_ = false;
    qsizetype given_ = 0;
    QByteArray piece_, whole_;
};

} // namespace

void tst_script_file_io::content_made_as_it_is_written_replaces_the_file_only_whole_data()
{
    QTest::addColumn<bool>("other_name"); // a hard link: the file is written into
    QTest::addColumn<qsizetype>("stops_at");
    QTest::addColumn<bool>("checked");

    QTest::newRow("whole") << false << qsizetype(-1) << false;
    QTest::newRow("stopped before any piece") << false << qsizetype(0) << false;
    QTest::newRow("stopped after some pieces") << false << qsizetype(3) << false;
    // Written into, the file would hold what came before the stop: nothing is written.
    QTest::newRow("a file with another name, not known whole") << true << qsizetype(3) << false;
    QTest::newRow("a file with another name, known whole") << true << qsizetype(-1) << true;
}

void tst_script_file_io::content_made_as_it_is_written_replaces_the_file_only_whole()
{
    QFETCH(bool, other_name);
    QFETCH(qsizetype, stops_at);
    QFETCH(bool, checked);

    const QString path = m_dir->filePath(u"script.txt"_s);
    // Longer than the 240015 new bytes, so remains of it would show. Seed 9 is not among the seeds
    // 0 to 5 of the new pieces.
    const QByteArray old = pattern(300000, 9);
    QVERIFY(put_file(path, old));
    if (other_name)
        QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(m_dir->filePath(u"other.txt"_s)).constData()) == 0);
    const QStringList names_before = entries(m_dir->path());
    const struct stat before = stat_of(path);

    MadePieces content(6, stops_at, checked);
    const WriteOutcome outcome = write_script_file(path, content);

    const bool whole = stops_at < 0;
    // A stop is not a failure: ok is false and stopped is true, but the failure stays at none. A
    // caller must look at stopped before reporting a reason.
    QCOMPARE(outcome.ok, whole);
    QCOMPARE(outcome.stopped, !whole);
    QCOMPARE(described(outcome.failure), u"none"_s);
    QVERIFY(file_bytes(path) == (whole ? content.whole() : old));
    QCOMPARE(entries(m_dir->path()), names_before);
    if (other_name) {
        // With another name the inode stays in both rows: in one because the file is written into,
        // in the other because nothing is done to it.
        QCOMPARE(stat_of(path).st_ino, before.st_ino);
        // Not known whole: not a byte was taken, so the file was never touched.
        if (!whole)
            QCOMPARE(content.given(), 0);
    }
}

void tst_script_file_io::a_save_writes_into_a_file_whose_owner_or_group_a_new_file_cannot_take_data()
{
    QTest::addColumn<uint>("owner");
    QTest::addColumn<uint>("group");
    QTest::addColumn<int>("mode");

    // Saved by nobody (65534), who is in no group but its own (65534).
    QTest::newRow("another user's, writable by the saver's group") << 0u << 65534u << 0664;
    QTest::newRow("another user's, writable by everyone, set-group-ID") << 0u << 0u << 02777;
    QTest::newRow("the saver's own, in a group the saver is not in") << 65534u << 0u << 0640;
}

void tst_script_file_io::a_save_writes_into_a_file_whose_owner_or_group_a_new_file_cannot_take()
{
    QFETCH(uint, owner);
    QFETCH(uint, group);
    QFETCH(int, mode);
    if (::geteuid() != 0)
        SKIP_FOR_PRIVILEGE("needs root, to lay out another user's file and save it as that user");

    const QString path = m_dir->filePath(u"script.txt"_s);
    QVERIFY(put_file(path, pattern(90000, 1)));
    // Before set_mode(), as a change of owner may clear the set-group-ID bit that one of the rows
    // needs.
    QVERIFY(::chown(QFile::encodeName(path).constData(), owner, group) == 0);
    QVERIFY(set_mode(path, mode));
    // The saver may write into the folder: the copy of the old content goes there.
    QVERIFY(set_mode(m_dir->path(), 0777));
    const struct stat before = stat_of(path);
    const QByteArray content = pattern(70000, 2);

    // The save runs in a forked copy of the process, so its outcome does not reach the parent's
    // memory. The exit status brings back success or failure, and the reason is printed from
    // within the child.
    const int status = in_child(true, [&] {
        const WriteOutcome outcome = write_script_file(path, content);
        if (!outcome.ok)
            qWarning("%s", qPrintable(described(outcome.failure)));
        return outcome.ok;
    });

    QCOMPARE(status, 0);
    // The inode, owner and group must be as before, for a file newly made by the saver could not
    // take them. In the 02777 row the saver is not the owner, so the expected mode is 02777 & 0777
    // = 0777.
    const struct stat after = stat_of(path);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    // Only the owner may set a set-ID bit again; a write by anyone else clears it.
    QCOMPARE(mode_of(path), owner == 65534u ? mode : mode & 0777);
    QVERIFY(file_bytes(path) == content);
    QCOMPARE(entries(m_dir->path()), QStringList{u"script.txt"_s});
}

void tst_script_file_io::a_failed_save_into_the_file_leaves_its_old_content_data()
{
    QTest::addColumn<bool>("full_disk"); // else the folder is not writable
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("copy_not_made");

    // The new content outgrows what the copy of the old one leaves free.
    QTest::newRow("the disk is full") << true << ENOSPC << false;
    QTest::newRow("the folder is not writable") << false << EACCES << true;
}

void tst_script_file_io::a_failed_save_into_the_file_leaves_its_old_content()
{
    QFETCH(bool, full_disk);
    QFETCH(int, reason);
    QFETCH(bool, copy_not_made);

    QString folder = m_dir->path();
    if (full_disk) {
        // The macro's disk ends with this block, so its path is copied to folder for the rest of
        // the test.
        MOUNT_OR_SKIP(disk, u"disk"_s, u"64k"_s);
        folder = disk;
    }
    const QString path = folder + u"/script.txt"_s;
    const QString other = folder + u"/other.txt"_s;
    const QByteArray old = pattern(20000, 1);
    QVERIFY(put_file(path, old));
    QVERIFY(set_mode(path, 0640));
    QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()) == 0);
    if (!full_disk) {
        // Mode 0500 still lets the saver list and enter the folder but not create anything in it.
        // The script itself stays writable, so it is the copy of the old content that is refused.
        QVERIFY(set_mode(folder, 0500));
        if (::access(QFile::encodeName(folder).constData(), W_OK) == 0) {
            // Given back before the skip leaves the test, so that the folder can be emptied and
            // removed.
            QVERIFY(set_mode(folder, 0700));
            SKIP_FOR_PRIVILEGE("runs as root, and root writes into a folder without write permission");
        }
    }
    const QStringList names_before = entries(folder);
    const qint64 free_before = bytes_available(folder);

    // On the 64 KiB disk the old file and its copy take 5 blocks each, which leaves 6. Growing to
    // 60000 bytes needs 15 blocks, 10 more than the file has, so the disk fills up during the
    // write. Without the copy the content would have fitted.
    const WriteOutcome outcome = write_script_file(path, pattern(60000, 2));
    // Restored before the first check, since a failing check returns at once and would leave a
    // folder that cannot be cleaned up.
    QVERIFY(set_mode(folder, 0700));

    QVERIFY(!outcome.ok);
    QCOMPARE(described(outcome.failure), described(reason));
    // Compared with the canonical path, because the temporary folder's own path may contain
    // symbolic links. It is named only when the copy could not be made.
    QCOMPARE(outcome.copy_folder, copy_not_made ? QFileInfo(folder).canonicalFilePath() : QString());
    QCOMPARE(outcome.kept_copy, QString()); // written back
    QVERIFY(file_bytes(path) == old);
    QVERIFY(file_bytes(other) == old);
    // Shows that writing the old content back also left the file's mode as it was.
    QCOMPARE(mode_of(path), 0640);
    QCOMPARE(entries(folder), names_before);
    if (full_disk) // a disk of its own: nothing else writes there
        QCOMPARE(bytes_available(folder), free_before);
}

void tst_script_file_io::a_save_killed_while_writing_into_the_file_leaves_the_old_content_beside_it()
{
    const QString path = m_dir->filePath(u"script.txt"_s);
    const QString other = m_dir->filePath(u"other.txt"_s);
    // Three megabytes give several progress calls in the copy as well as in the write, so the
    // callback can pick a moment in the second part.
    const QByteArray old = pattern(3 * 1024 * 1024, 1);
    QVERIFY(put_file(path, old));
    QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()) == 0);
    const QByteArray content = pattern(3 * 1024 * 1024, 2);

    // Progress comes every megabyte, of the copy first and then of the write.
    const int status = in_child(false, [&] {
        return write_script_file(path, content, [&](qint64 done, qint64) {
                   // done counts the copy and the write together. The copy ends at 3 MiB, so this
                   // first holds at 4 MiB, when one megabyte of new content has been written.
                   // _exit() runs no destructors, so nothing gets a chance to tidy up, as in a
                   // crash.
                   if (done > old.size())
                       ::_exit(9);
               }).ok;
    });

    // 9 proves that the process ended inside the callback; 0 would mean that the save ran to its
    // end.
    QCOMPARE(status, 9);
    QStringList names = entries(m_dir->path());
    QCOMPARE(names.size(), 3);
    // Of the three names these two are taken out, each found exactly once, so the one left is the
    // copy and first() has something to return.
    QVERIFY(names.removeAll(u"other.txt"_s) == 1 && names.removeAll(u"script.txt"_s) == 1);
    QVERIFY2(names.first().startsWith(u"script.txt.old-"_s), qPrintable(names.first()));
    QVERIFY(file_bytes(m_dir->filePath(names.first())) == old);
    // Halfway: the file holds the start of the new content.
    QVERIFY(file_bytes(path).startsWith(content.first(1024 * 1024)));
}

void tst_script_file_io::reading_what_is_not_a_file_fails_with_the_reason_data()
{
    QTest::addColumn<ReadPlace>("place");
    QTest::addColumn<int>("reason"); // the system's error number

    QTest::newRow("missing file") << ReadPlace::MissingFile << ENOENT;
    QTest::newRow("missing folder") << ReadPlace::MissingFolder << ENOENT;
    QTest::newRow("a directory") << ReadPlace::Directory << EISDIR;
    // The directory and the link to it share a reason, as do a missing file and a link to nothing:
    // what counts is what the path leads to.
    QTest::newRow("a link to a directory") << ReadPlace::LinkToADirectory << EISDIR;
    QTest::newRow("a link to nothing") << ReadPlace::DanglingLink << ENOENT;
}

void tst_script_file_io::reading_what_is_not_a_file_fails_with_the_reason()
{
    QFETCH(ReadPlace, place);
    QFETCH(int, reason);

    const QString folder = m_dir->path();
    QString path = folder + u"/script.txt"_s;
    switch (place) {
    case ReadPlace::MissingFile:
        break;
    case ReadPlace::MissingFolder:
        path = folder + u"/no such folder/script.txt"_s;
        break;
    case ReadPlace::Directory:
        QVERIFY(QDir().mkdir(path));
        break;
    case ReadPlace::LinkToADirectory:
        QVERIFY(QDir().mkdir(folder + u"/real"_s));
        QVERIFY(QFile::link(u"real"_s, path));
        break;
    case ReadPlace::DanglingLink:
        QVERIFY(QFile::link(u"gone.txt"_s, path));
        break;
    }

    const ReadOutcome outcome = read_script_file(path);

    QVERIFY(!outcome.ok);
    QCOMPARE(described(outcome.failure), described(reason));
    // A failed read must hand over an empty script, so that a caller cannot take a partial one for
    // the file's content.
    QVERIFY(outcome.script.source.isEmpty());
    QVERIFY(outcome.script.lines.isEmpty());
}

void tst_script_file_io::reading_an_unreadable_file_fails_with_the_reason()
{
    const QString path = m_dir->filePath(u"script.txt"_s);
    const QByteArray content = "O:1\r\n"_ba;
    QVERIFY(put_file(path, content));
    // Reading works before the mode changes, so the failure that follows can only come from the
    // missing permission.
    QVERIFY(read_script_file(path).ok);
    QVERIFY(set_mode(path, 0));
    // access() is asked as well as the user id, because a process may have the right to read
    // anything without being root.
    if (::geteuid() == 0 || ::access(QFile::encodeName(path).constData(), R_OK) == 0)
        SKIP_FOR_PRIVILEGE("runs as root (or with the right to read anything), and root reads a file with mode 0000");

    const ReadOutcome outcome = read_script_file(path);

    QVERIFY(!outcome.ok);
    QCOMPARE(described(outcome.failure), described(EACCES));
    QVERIFY(outcome.script.source.isEmpty());
}

// A named pipe tells no size, and Qt says it is at its end before its first
// byte has come: `pelmomen --unpack <(...)` printed nothing and exited 0.
void tst_script_file_io::reading_a_pipe_gives_every_byte_written_into_it()
{
    const QString path = m_dir->filePath(u"pipe"_s);
    QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    // More than a pipe holds, in pieces, so that the reader must wait for the rest.
    QByteArray content;
    for (int i = 0; content.size() < 200000; ++i)
        content += "S:'line " + QByteArray::number(i) + "'\r\n";
    // A plain bool is enough: the writer sets it, and this thread reads it only after join().
    bool written = false;
    // Opening a pipe waits until its other end is opened too, so the writer needs a thread of its
    // own; in a single thread the first open would never return.
    std::thread writer([&] {
        QFile pipe(path);
        if (!pipe.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        bool all = true;
        // Unbuffered, each write goes to the pipe as it is made. mid() stops at the end of the
        // content, so the last write may be shorter than 1000 bytes, and min() gives the count to
        // expect.
        for (qsizetype at = 0; at < content.size() && all; at += 1000)
            all = pipe.write(content.mid(at, 1000)) == std::min<qsizetype>(1000, content.size() - at);
        written = all;
    });

    const ReadOutcome outcome = read_script_file(path);
    // Joined before the first check: a failing check returns from the test, and destroying a
    // thread that is still joinable ends the whole program.
    writer.join();

    QVERIFY(written);
    QVERIFY2(outcome.ok, qPrintable(described(outcome.failure)));
    QCOMPARE(outcome.script.source.size(), content.size());
    QVERIFY(outcome.script.source == content);
    // For this content the bytes meant for the editor are the same as those read, line ends
    // included.
    QCOMPARE(outcome.script.editor_bytes(), content);
}

PELMOMEN_TEST_MAIN_WITH(QCoreApplication, tst_script_file_io)
#include "tst_script_file_io.moc"
