#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// File names as the system holds them: bytes, which are mostly UTF-8 but
// may be anything, such as a script named in Shift-JIS on an older system.
// Qt's own conversion turns the bytes that are not UTF-8 into U+FFFD and
// the name can then no longer be opened; here each such byte is carried as
// the lone surrogate U+DC00 + byte (as Python's surrogateescape does, and as
// the script text carries its bytes), so that the name comes back whole.
namespace file_names {

QString from_bytes(QByteArrayView bytes);
QByteArray to_bytes(QStringView name);

// True when the name holds a byte that is not UTF-8: Qt's file classes
// cannot reach it.
bool has_carried_bytes(QStringView name);

// What the name shows: each carried byte as U+FFFD, the rest as it is.
QString shown(QStringView name);

// The full name with every symbolic link resolved, as QFileInfo's
// canonicalFilePath() gives it (empty when there is no such file).
QString canonical(const QString &name);

} // namespace file_names
