#pragma once

#include <QString>

#include <optional>

// Which file a path leads to (device and inode, links followed), with its
// size and modification time, to tell later whether it has changed on disk.
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modified_ns = 0;

    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};

// Nothing when no regular file stands there.
std::optional<FileStamp> stamp_of(const QString &path);
