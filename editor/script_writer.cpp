#include "editor/script_writer.h"

#include "editor/editor_messages.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <optional>

#include <sys/stat.h>

#if defined(__linux__)
#include <fcntl.h>
#endif

namespace {
// Small pieces: on a full disk a large write() can come back short without an
// error, and the save file would then commit a truncated file.
constexpr qsizetype piece_size = 64 * 1024;

// Every this many pieces, progress is told and the disk is set to work.
constexpr qsizetype pieces_a_step = 16;

// Asks the system to start putting these bytes on the disk now, while the
// rest is written, so that the wait for all of them at the commit is shorter.
// Only a hint: an error shows at the commit's own flush.
void start_writing_out(int handle, qint64 from, qint64 size)
{
#if defined(__linux__)
    (void)::sync_file_range(handle, from, size, SYNC_FILE_RANGE_WRITE);
#else
    Q_UNUSED(handle);
    Q_UNUSED(from);
    Q_UNUSED(size);
#endif
}

// What path leads to: nothing, a file (with its mode bits), a directory
// (which the save file refuses itself), or something else.
struct Target {
    bool special = false; // a device, a pipe or a socket
    std::optional<mode_t> file_mode;
};

Target target_of(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    if (S_ISREG(st.st_mode))
        return {false, st.st_mode & 07777};
    return {!S_ISDIR(st.st_mode), std::nullopt};
}
} // namespace

WriteOutcome write_script_file(const QString &path, QByteArrayView content,
                               const std::function<void(qint64 done, qint64 total)> &progress)
{
    return write_script_file(path, std::span<const QByteArrayView>(&content, 1), progress);
}

WriteOutcome write_script_file(const QString &path, std::span<const QByteArrayView> pieces,
                               const std::function<void(qint64 done, qint64 total)> &progress)
{
    WriteOutcome outcome;
    const Target target = target_of(path);
    // The save file would put a file in its place: as root, /dev/null too.
    if (target.special) {
        outcome.error = editor_messages::not_a_regular_file();
        outcome.not_a_file = true;
        return outcome;
    }
    const std::optional<mode_t> old_mode = target.file_mode;
    QSaveFile file(path);
    // Unbuffered, so that each piece goes to the file in its own write() and a
    // short one is seen here: from Qt's write buffer it would only show at
    // flush(), with no reason but "Unknown error".
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        outcome.error = file.errorString();
        return outcome;
    }
    // Qt copies the old mode as the user's access to it, not as it is: as
    // root, 0444 became 0644, and setuid, setgid and sticky bits were lost.
    if (old_mode && ::fchmod(file.handle(), *old_mode) != 0) {
        outcome.error = QString::fromLocal8Bit(std::strerror(errno));
        file.cancelWriting();
        return outcome;
    }
    qint64 total = 0;
    for (const QByteArrayView content : pieces)
        total += content.size();
    qint64 done = 0;
    qint64 set_to_work = 0; // bytes the disk was asked to write out
    qsizetype written_pieces = 0;
    for (const QByteArrayView content : pieces) {
        for (qsizetype at = 0; at < content.size(); at += piece_size) {
            const qsizetype size = std::min(piece_size, content.size() - at);
            const qint64 written = file.write(content.data() + at, size);
            if (written != size) {
                outcome.error = file.error() != QFileDevice::NoError ? file.errorString() : QString::fromLocal8Bit(std::strerror(ENOSPC));
                file.cancelWriting();
                return outcome;
            }
            done += size;
            if (++written_pieces % pieces_a_step == 0) {
                start_writing_out(file.handle(), set_to_work, done - set_to_work);
                set_to_work = done;
                if (progress)
                    progress(done, total);
            }
        }
    }
    if (!file.commit()) {
        outcome.error = file.errorString();
        return outcome;
    }
    outcome.ok = true;
    return outcome;
}
