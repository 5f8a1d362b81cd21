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
