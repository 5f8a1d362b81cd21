#include "script/script_writer.h"

#include "common/file_names.h"
#include "script/in_place_save.h"
#include "script/piecewise_write.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What path leads to: nothing, a file, a directory (which the save file
// refuses itself), or something else.
struct Target {
    bool special = false;          // a device, a pipe or a socket
    std::optional<struct stat> file; // a regular file, links followed
    bool directory = false;
};

Target target_of(const QString &path)
{
    struct stat st {};
    if (::stat(file_names::to_bytes(path).constData(), &st) != 0)
        return {};
    if (S_ISREG(st.st_mode))
        return {false, st};
    return {!S_ISDIR(st.st_mode), std::nullopt, S_ISDIR(st.st_mode)};
}

// Whose refusal an EACCES or EPERM is: the folder's, when the user may not
// write there, where a new file goes beside the old one.
bool blames_the_folder(const QString &path, const QString &folder)
{
    const QByteArray name = file_names::to_bytes(path);
    const bool file_writable = ::access(name.constData(), F_OK) != 0 || ::access(name.constData(), W_OK) == 0;
    return file_writable && ::access(file_names::to_bytes(folder).constData(), W_OK | X_OK) != 0;
}

QString folder_of(const QString &path)
{
    return QFileInfo(QFileInfo(path).absoluteFilePath()).absolutePath();
}

// Why the save file failed: the system's number, and for a refusal to write
// the new file, whose folder is to blame.
FileFailure failure_of(int error, const QString &path)
{
    // The file itself may be writable: the new one goes beside it.
    if ((error == EACCES || error == EPERM) && blames_the_folder(path, folder_of(path)))
        return {FileFailure::Kind::folder_not_writable, error, folder_of(path)};
    return FileFailure::of_system(error);
}

// A name whose bytes are not UTF-8 (Shift-JIS, say) is beyond Qt's save file,
// which would write under the name read as UTF-8: such a file is written
// into, made first where there is none.
WriteOutcome save_by_bytes(const QString &path, ContentPieces &pieces, const Target &target,
                           const WriteProgress &progress)
{
    if (target.file)
        return save_in_place(path, pieces, *target.file, progress);
    WriteOutcome outcome;
    const QByteArray name = file_names::to_bytes(path);
    const int made = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    struct stat st {};
    if (made < 0 || ::fstat(made, &st) != 0) {
        const int error = errno;
        if (made >= 0)
            ::close(made);
        outcome.failure = failure_of(error, path);
        return outcome;
    }
    ::close(made);
    outcome = save_in_place(path, pieces, st, progress);
    // Nothing was there before: a failed save leaves nothing either.
    if (!outcome.ok && outcome.kept_copy.isEmpty())
        ::unlink(name.constData());
    return outcome;
}

enum class Replaced { done, failed, not_as_its_owner };

// The new file gets the old one's owner and group, where it differs from the
// saver's: the group where the user is one of it, the owner as root. Else
// the system refuses (EPERM): the file is then not the saver's to replace.
Replaced take_owner_and_group(int fd, const struct stat &old, WriteOutcome &outcome)
{
    struct stat made {};
    if (::fstat(fd, &made) != 0) {
        outcome.failure = FileFailure::of_system(errno);
        return Replaced::failed;
    }
    const uid_t owner = made.st_uid == old.st_uid ? uid_t(-1) : old.st_uid;
    const gid_t group = made.st_gid == old.st_gid ? gid_t(-1) : old.st_gid;
    if ((owner == uid_t(-1) && group == gid_t(-1)) || ::fchown(fd, owner, group) == 0)
        return Replaced::done;
    if (errno == EPERM)
        return Replaced::not_as_its_owner;
    outcome.failure = FileFailure::of_system(errno);
    return Replaced::failed;
}

// A new file written beside and renamed over path: the old file stays as it
// was unless every byte was written.
Replaced replace_whole(const QString &path, ContentPieces &pieces, const std::optional<struct stat> &old,
                       const WriteProgress &progress, WriteOutcome &outcome)
{
    QSaveFile file(path);
    // Unbuffered, so that each slice goes to the file in its own write() and a
    // short one is seen here: from Qt's write buffer it would only show at
    // flush(), with no reason but "Unknown error".
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        outcome.failure = failure_of(errno, path);
        return Replaced::failed;
    }
    if (old) {
        const Replaced owned = take_owner_and_group(file.handle(), *old, outcome);
        if (owned != Replaced::done) {
            file.cancelWriting();
            return owned;
        }
    }
    const WriteSlice write = [&file, &path](const char *data, qsizetype size) -> std::optional<FileFailure> {
        errno = 0;
        if (file.write(data, size) == size)
            return std::nullopt;
        // A short write without an error is a full disk.
        return file.error() != QFileDevice::NoError ? failure_of(errno, path) : FileFailure::of_system(ENOSPC);
    };
    const PiecewiseWritten written = write_piecewise(pieces, file.handle(), write, progress, 0, pieces.size_hint());
    if (written.error || pieces.stopped()) {
        if (written.error)
            outcome.failure = *written.error;
        outcome.stopped = !written.error;
        file.cancelWriting();
        return Replaced::failed;
    }
    // After the last write, which clears the set-ID bits of a file written
    // without CAP_FSETID. Qt's own copy of the mode is the user's access to
    // it, not the mode: as root, 0444 became 0644.
    if (old && ::fchmod(file.handle(), old->st_mode & 07777) != 0) {
        outcome.failure = FileFailure::of_system(errno);
        file.cancelWriting();
        return Replaced::failed;
    }
    errno = 0;
    if (!file.commit()) {
        outcome.failure = failure_of(errno, path);
        return Replaced::failed;
    }
    return Replaced::done;
}

} // namespace

WriteOutcome write_script_file(const QString &path, QByteArrayView content, const WriteProgress &progress)
{
    return write_script_file(path, std::span<const QByteArrayView>(&content, 1), progress);
}

WriteOutcome write_script_file(const QString &path, std::span<const QByteArrayView> pieces, const WriteProgress &progress)
{
    ViewPieces content(pieces);
    return write_script_file(path, content, progress);
}

WriteOutcome write_script_file(const QString &path, ContentPieces &pieces, const WriteProgress &progress)
{
    WriteOutcome outcome;
    const Target target = target_of(path);
    // The save file would put a file in its place: as root, /dev/null too.
    if (target.special) {
        outcome.failure = FileFailure::of_kind(FileFailure::Kind::not_a_file);
        return outcome;
    }
    if (target.directory) {
        outcome.failure = FileFailure::of_system(EISDIR);
        return outcome;
    }
    // Written into, the file would hold half of content that then stopped.
    const auto in_place = [&](const auto &write) {
        if (pieces.may_stop()) {
            outcome.stopped = true;
            return outcome;
        }
        return write();
    };
    if (file_names::has_carried_bytes(path))
        return in_place([&] { return save_by_bytes(path, pieces, target, progress); });
    // A new file in its place would leave the other names with the old script.
    if (target.file && target.file->st_nlink > 1)
        return in_place([&] { return save_in_place(path, pieces, *target.file, progress); });
    switch (replace_whole(path, pieces, target.file, progress, outcome)) {
    case Replaced::done:
        outcome.ok = true;
        return outcome;
    case Replaced::failed:
        return outcome;
    case Replaced::not_as_its_owner:
        return in_place([&] { return save_in_place(path, pieces, *target.file, progress); });
    }
    return outcome;
}
