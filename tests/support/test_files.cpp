/*
 * Writes, reads and dates files for tests, and imitates what another program may do to a file.
 * change_file() takes the file's stat first, then builds its changes mostly from the other
 * helpers, so that bytes, times and the file's identity can change separately.
 */
#include "tests/support/test_files.h"

#include <QFile>

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>

QByteArray file_bytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<cannot be read: " + file.errorString().toLocal8Bit() + ">";
    return file.readAll();
}

bool put_file(const QString &path, const QByteArray &bytes, QIODevice::OpenMode mode)
{
    QFile file(path);
    // flush() empties QFile's buffer, so an error that shows only at the real write still gives
    // false.
    return file.open(mode) && file.write(bytes) == bytes.size() && file.flush();
}

bool date_back(const QString &path, time_t seconds)
{
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

namespace {

bool set_times(const QString &path, const struct stat &from, time_t later)
{
    // Only the modification time moves; the access time is put back. Nanoseconds are kept, so a
    // shift of 0 restores the exact time.
    struct timespec times[2] = {from.st_atim, from.st_mtim};
    times[1].tv_sec += later;
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

} // namespace

bool change_file(const QString &path, FileChange change)
{
    // FileChange::none skips the stat, so it succeeds even where there is no file.
    struct stat before {};
    if (change != FileChange::none && ::stat(QFile::encodeName(path).constData(), &before) != 0)
        return false;
    switch (change) {
    case FileChange::none:
        return true;
    case FileChange::appended:
        return put_file(path, "E:\r\n", QIODevice::Append);
    case FileChange::rewritten_same_size:
    case FileChange::rewritten_time_kept: {
        QByteArray bytes = file_bytes(path);
        // An empty file has no byte to change while keeping its size.
        if (bytes.isEmpty())
            return false;
        // The first byte must really differ: "abc" becomes "xbc", and "xbc" becomes "ybc".
        bytes[0] = bytes[0] == 'x' ? 'y' : 'x';
        return put_file(path, bytes) && (change == FileChange::rewritten_same_size || set_times(path, before, 0));
    }
    case FileChange::only_touched:
        return set_times(path, before, 1);
    case FileChange::replaced_alike: {
        const QString alike = path + QStringLiteral(".alike");
        // After the rename the path leads to a different inode, though bytes and modification time
        // match.
        return put_file(alike, file_bytes(path)) && set_times(alike, before, 0)
            && ::rename(QFile::encodeName(alike).constData(), QFile::encodeName(path).constData()) == 0;
    }
    case FileChange::deleted:
        return QFile::remove(path);
    case FileChange::chmod_only:
        return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
    return false;
}
