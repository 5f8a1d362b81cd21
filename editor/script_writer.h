#pragma once

#include <QByteArrayView>
#include <QString>

struct WriteOutcome {
    bool ok = false;
    QString error; // the system's reason, when not ok
};

// Replaces the file at path with content, all or nothing: the old file stays
// as it was unless every byte was written. Its permissions are kept, and a
// symbolic link stays a link to the replaced file.
WriteOutcome write_script_file(const QString &path, QByteArrayView content);
