#pragma once

#include <QString>

#include <optional>

// Which file a path leads to (device and inode, links followed), with its
// size, modification time and change time, to tell later whether it has
// changed on disk. The change time is the inode's own: a program that writes
// the same number of bytes and sets the modification time back cannot set it.
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modified_ns = 0;
    qint64 changed_ns = 0;

    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};

// Nothing when no regular file stands there.
std::optional<FileStamp> stamp_of(const QString &path);
