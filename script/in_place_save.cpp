#include "script/in_place_save.h"

#include "common/file_names.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qsizetype copy_slice = 64 * 1024;

class Handle {
public:
    explicit Handle(int fd) : fd_(fd) {}
    ~Handle()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    int fd() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_;
};

std::optional<FileFailure> write_all(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return FileFailure::of_system(errno);
        }
        if (written == 0)
            return FileFailure::of_system(ENOSPC);
        data += written;
        size -= written;
    }
    return std::nullopt;
}

// Copies from's whole content to the start of to; how many bytes, or the error.
struct Copied {
    qint64 bytes = 0;
    std::optional<FileFailure> error;
};

Copied copy_content(int from, int to, const WriteProgress &progress, qint64 total)
{
    Copied copied;
    if (::lseek(from, 0, SEEK_SET) < 0 || ::lseek(to, 0, SEEK_SET) < 0) {
        copied.error = FileFailure::of_system(errno);
        return copied;
    }
    QByteArray buffer(copy_slice, Qt::Uninitialized);
    qsizetype slices = 0;
    while (true) {
        const ssize_t got = ::read(from, buffer.data(), size_t(buffer.size()));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            copied.error = FileFailure::of_system(errno);
            return copied;
        }
        if (got == 0)
            return copied;
        if ((copied.error = write_all(to, buffer.constData(), got)))
            return copied;
        copied.bytes += got;
        if (progress && ++slices % 16 == 0)
            progress(copied.bytes, total);
    }
}

// So that the copy's name, too, survives a crash before the file is rewritten.
std::optional<FileFailure> sync_folder(const QString &folder)
{
    const Handle handle(::open(file_names::to_bytes(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!handle.valid() || ::fsync(handle.fd()) != 0)
        return FileFailure::of_system(errno);
    return std::nullopt;
}

// A write by a process without CAP_FSETID clears the set-user-ID and
// set-group-ID bits; the owner (or root) sets them again. For another user's
// file the system's clearing stands: only its owner may set them.
void restore_mode(int fd, const struct stat &old)
{
    struct stat now {};
    if (::fstat(fd, &now) == 0 && (now.st_mode & 07777) != (old.st_mode & 07777))
        (void)::fchmod(fd, old.st_mode & 07777);
}

// The old content back into the file, from the kept copy.
bool put_back(int kept, int target, const struct stat &old)
{
    const Copied copied = copy_content(kept, target, {}, 0);
    if (copied.error || ::ftruncate(target, copied.bytes) != 0)
        return false;
    restore_mode(target, old);
    return ::fsync(target) == 0;
}

// The new content over the old in target, cut to its size, on the disk.
std::optional<FileFailure> write_over(int target, ContentPieces &pieces, const struct stat &old,
                                      const WriteProgress &progress, qint64 done_before, qint64 total)
{
    const WriteSlice write = [target](const char *data, qsizetype size) { return write_all(target, data, size); };
    const PiecewiseWritten written = write_piecewise(pieces, target, write, progress, done_before, total);
    if (written.error)
        return written.error;
    if (::ftruncate(target, written.bytes) != 0)
        return FileFailure::of_system(errno);
    restore_mode(target, old);
    if (::fsync(target) != 0)
        return FileFailure::of_system(errno);
    return std::nullopt;
}

} // namespace

WriteOutcome save_in_place(const QString &path, ContentPieces &pieces, const struct stat &old,
                           const WriteProgress &progress)
{
    WriteOutcome outcome;
    // Beside the file itself, not beside a symbolic link to it.
    const QFileInfo file(file_names::canonical(path));
    const QByteArray name = file_names::to_bytes(file.filePath());
    const Handle source(::open(name.constData(), O_RDONLY | O_CLOEXEC));
    if (!source.valid()) {
        outcome.failure = FileFailure::of_system(errno);
        return outcome;
    }
    QByteArray kept_name = name + ".old-XXXXXX";
    const Handle kept(::mkostemp(kept_name.data(), O_CLOEXEC));
    if (!kept.valid()) {
        outcome.failure = FileFailure::of_system(errno);
        outcome.copy_folder = file.path();
        return outcome;
    }
    const auto drop_kept = [&kept_name] { ::unlink(kept_name.constData()); };
    const qint64 total = qint64(old.st_size) + pieces.size_hint();

    // Readable by those who could read the file, and never a program.
    (void)::fchmod(kept.fd(), old.st_mode & 0666);
    Copied copied = copy_content(source.fd(), kept.fd(), progress, total);
    if (!copied.error && ::fdatasync(kept.fd()) != 0)
        copied.error = FileFailure::of_system(errno);
    if (!copied.error)
        copied.error = sync_folder(file.path());
    if (copied.error) {
        drop_kept();
        outcome.failure = *copied.error;
        outcome.copy_folder = file.path();
        return outcome;
    }

    const Handle target(::open(name.constData(), O_WRONLY | O_CLOEXEC));
    if (!target.valid()) {
        outcome.failure = FileFailure::of_system(errno);
        drop_kept();
        return outcome;
    }
    if (const std::optional<FileFailure> error = write_over(target.fd(), pieces, old, progress, copied.bytes, total)) {
        outcome.failure = *error;
        if (put_back(kept.fd(), target.fd(), old))
            drop_kept();
        else
            outcome.kept_copy = file_names::from_bytes(kept_name);
        return outcome;
    }
    drop_kept();
    outcome.ok = true;
    return outcome;
}
