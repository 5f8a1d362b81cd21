/*
 * Keeps a running program's recovery copy on disk under an id of its own: a .copy file, a .lock
 * file held by flock, and a .partial file that a write fills first. Both write overloads go
 * through write_content, which takes the lock on first use and renames the partial over the copy
 * once it is complete. claim_orphans hands out the copies whose locks can be had, each Orphan
 * owning its lock descriptor until it is removed or destroyed. mutex_ guards own_id_ and
 * own_lock_fd_ across threads, but the destructor does not take it, so other calls must have ended
 * by then.
 */
#include "editor/recovery/recovery_store.h"

#include "common/system_reasons.h"
#include "editor/recovery/piece_queue.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString copy_suffix = u".copy"_s;
const QString lock_suffix = u".lock"_s;
const QString partial_suffix = u".partial"_s;

QString lock_path_for(const QString &copy_path)
{
    return copy_path.chopped(copy_suffix.size()) + lock_suffix;
}

// The lock file's descriptor, locked; -1 when another program holds it.
int lock_file(const QString &path)
{
    // O_CLOEXEC matters here: a flock lives as long as any descriptor of the same open, so a child
    // process that inherited this one could keep the lock after this program ends.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    // LOCK_NB makes a held lock fail at once instead of waiting. The lock belongs to this open of
    // the file, so it also conflicts with another open in the same process.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void unlink_file(const QString &path)
{
    ::unlink(QFile::encodeName(path).constData());
}

// On false, errno holds the reason, which write_content reads.
bool write_all(int fd, QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write of zero bytes sets no errno, so one is supplied for the caller to report.
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        // A write may take only part of the bytes: with 4 of 10 written, the next round starts at
        // offset 4 with 6 left.
        done += written;
    }
    return true;
}

} // namespace

RecoveryStore::Orphan::Orphan(QString copy_path, int lock_fd) : copy_path_(std::move(copy_path)), lock_fd_(lock_fd) {}

// The source is left with -1, so only one object ever closes the descriptor.
RecoveryStore::Orphan::Orphan(Orphan &&other) noexcept
    : copy_path_(std::move(other.copy_path_)), lock_fd_(std::exchange(other.lock_fd_, -1))
{
}

RecoveryStore::Orphan &RecoveryStore::Orphan::operator=(Orphan &&other) noexcept
{
    // Moving onto itself would otherwise close the very lock it is to keep.
    if (this != &other) {
        release();
        copy_path_ = std::move(other.copy_path_);
        lock_fd_ = std::exchange(other.lock_fd_, -1);
    }
    return *this;
}

RecoveryStore::Orphan::~Orphan()
{
    release();
}

// Closing the descriptor drops the lock but leaves the files, so an orphan that was not removed
// can be claimed again later. A second call does nothing.
void RecoveryStore::Orphan::release()
{
    if (lock_fd_ >= 0)
        ::close(lock_fd_);
    lock_fd_ = -1;
}

// Nothing when the file cannot be opened; an empty file gives an empty array instead.
std::optional<QByteArray> RecoveryStore::Orphan::read() const
{
    QFile file(copy_path_);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

void RecoveryStore::Orphan::remove()
{
    unlink_file(copy_path_);
    unlink_file(copy_path_ + partial_suffix);
    // The lock file goes while it is still held, so no one takes a copy that is gone.
    unlink_file(lock_path_for(copy_path_));
    release();
}

QString RecoveryStore::default_directory()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // Relative paths are to be ignored, as with every XDG base directory.
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + u"/.local/state"_s;
    return state + u"/pelmomen"_s;
}

RecoveryStore::RecoveryStore(QString directory) : directory_(std::move(directory)) {}

RecoveryStore::~RecoveryStore()
{
    if (own_lock_fd_ < 0)
        return;
    // The lock goes with the copy; a copy still there is left for the next start.
    const QString copy = directory_ + u'/' + own_id_ + copy_suffix;
    if (!QFileInfo::exists(copy))
        unlink_file(directory_ + u'/' + own_id_ + lock_suffix);
    ::close(own_lock_fd_);
}

// The orphans come out locked, and dropping the vector gives the locks back.
std::vector<RecoveryStore::Orphan> RecoveryStore::claim_orphans()
{
    QMutexLocker locker(&mutex_);
    QDir dir(directory_);
    // The pattern does not match a .copy.partial file, so a half-written copy is not offered.
    const QFileInfoList copies = dir.entryInfoList({u"*"_s + copy_suffix}, QDir::Files, QDir::Time);
    std::vector<Orphan> orphans;
    for (const QFileInfo &copy : copies) {
        if (!own_id_.isEmpty() && copy.completeBaseName() == own_id_)
            continue;
        const QString path = copy.absoluteFilePath();
        const int fd = lock_file(lock_path_for(path));
        if (fd < 0)
            continue; // its program is still running
        // It may have been removed by its owner between the listing and the lock.
        if (!QFileInfo::exists(path)) {
            // lock_file creates the file when it is missing, so this also clears away one made
            // just by the check above.
            unlink_file(lock_path_for(path));
            ::close(fd);
            continue;
        }
        orphans.emplace_back(path, fd);
    }
    return orphans;
}

std::optional<QString> RecoveryStore::make_directory()
{
    // mkpath tells only success or failure, so the reason is worked out from whether something
    // already stands at the path.
    if (!QDir().mkpath(directory_))
        return QFileInfo(directory_).exists() ? system_reason(ENOTDIR) : system_reason(EACCES);
    // Scripts can hold log-in strings: the folder is the user's alone.
    if (::chmod(QFile::encodeName(directory_).constData(), 0700) != 0)
        return system_reason(errno);
    return std::nullopt;
}

// Called with mutex_ held. After the first success it returns at once, so the id and lock stay the
// same for the store's life.
std::optional<QString> RecoveryStore::take_own_lock()
{
    if (own_lock_fd_ >= 0)
        return std::nullopt;
    if (std::optional<QString> error = make_directory())
        return error;
    // The random part keeps two stores of one process apart too.
    const QString id = u"%1-%2-%3"_s.arg(QCoreApplication::applicationPid())
                           .arg(QDateTime::currentMSecsSinceEpoch())
                           .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    const int fd = lock_file(directory_ + u'/' + id + lock_suffix);
    if (fd < 0)
        return system_reason(errno);
    // Set only once the lock is held: after a failure own_id_ stays empty, and the next write
    // tries again with a new id.
    own_id_ = id;
    own_lock_fd_ = fd;
    return std::nullopt;
}

// Empty until a write has taken the lock; from then on the path is given whether or not the file
// exists.
QString RecoveryStore::own_copy_path() const
{
    QMutexLocker locker(&mutex_);
    return own_id_.isEmpty() ? QString() : directory_ + u'/' + own_id_ + copy_suffix;
}

std::optional<QString> RecoveryStore::write(QByteArrayView bytes)
{
    return write_content([bytes](int fd) { return write_all(fd, bytes); });
}

// A failure before any piece is taken, such as a folder that cannot be made, gives the queue up as
// well.
std::optional<QString> RecoveryStore::write(PieceQueue &pieces)
{
    std::optional<QString> error = write_content([&pieces](int fd) {
        for (;;) {
            PieceQueue::Item item = pieces.take();
            switch (item.kind) {
            case PieceQueue::Item::Kind::bytes:
                if (!write_all(fd, item.bytes))
                    return false;
                break;
            case PieceQueue::Item::Kind::restart:
                // Both calls are needed, because truncating does not move the offset: after 5000
                // bytes, the next write would land at 5000 and leave zeros before it.
                if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0)
                    return false;
                break;
            case PieceQueue::Item::Kind::end:
                return true;
            }
        }
    });
    // The window's thread is not to wait for a write that no longer goes on.
    if (error)
        pieces.give_up();
    return error;
}

// mutex_ stays held while content runs. With a PieceQueue that lasts until the end item, so the
// thread that fills the queue must not call a method that locks mutex_ before closing it.
std::optional<QString> RecoveryStore::write_content(const std::function<bool(int fd)> &content)
{
    QMutexLocker locker(&mutex_);
    if (std::optional<QString> error = take_own_lock())
        return error;
    const QString copy = directory_ + u'/' + own_id_ + copy_suffix;
    const QString partial = copy + partial_suffix;
    const QByteArray partial_name = QFile::encodeName(partial);
    // The mode given here applies only to a newly created file and is narrowed by the umask, hence
    // the fchmod below. O_TRUNC drops whatever an interrupted write left.
    const int fd = ::open(partial_name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return system_reason(errno);
    // Written whole and on disk before it takes the old copy's place.
    const bool ok = ::fchmod(fd, 0600) == 0 && content(fd) && ::fsync(fd) == 0;
    // Saved first, since close and unlink can overwrite errno.
    const int error = errno;
    ::close(fd);
    if (!ok) {
        unlink_file(partial);
        return system_reason(error);
    }
    // Both names are in one folder, so the rename swaps them in a single step, and a failure
    // leaves the old copy in place.
    if (::rename(partial_name.constData(), QFile::encodeName(copy).constData()) != 0) {
        const int rename_error = errno;
        unlink_file(partial);
        return system_reason(rename_error);
    }
    return std::nullopt;
}

// The id and lock are kept, so a later write uses the same names. A file that is not there is no
// error.
void RecoveryStore::remove_own()
{
    QMutexLocker locker(&mutex_);
    if (own_id_.isEmpty())
        return;
    const QString copy = directory_ + u'/' + own_id_ + copy_suffix;
    unlink_file(copy);
    unlink_file(copy + partial_suffix);
}
