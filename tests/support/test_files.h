#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <ctime>

// Files the tests lay out and read back.

// The file's bytes, or "<cannot be read: why>", so that a comparison
// names what went wrong.
QByteArray file_bytes(const QString &path);

// True once every byte is written; Append adds to what is there.
bool put_file(const QString &path, const QByteArray &bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly);

// Dates the file back: a change made now then shows in its time, though file
// times only move a few times a second.
bool date_back(const QString &path, time_t seconds = 1000000000);

// What another program may do to a file the editor read or wrote.
enum class FileChange {
    none,
    appended,            // a line added at its end
    rewritten_same_size, // other bytes, as many, in the same file
    rewritten_time_kept, // the same, its modification time then set back
    only_touched,        // its time a second later, nothing else
    replaced_alike,      // another file, same bytes and times, put in its place
    deleted,
    chmod_only,          // its permissions, nothing else
};

// Does it to the file; false when that failed.
bool change_file(const QString &path, FileChange change);
