#pragma once

#include "script/file_stamp.h"

#include <QString>

#include <optional>

// The file the script was last read from or saved to, as it was then. A save
// over that same file, once another program has changed it, asks first.
class ScriptFileOrigin {
public:
    // After a completed open or save of path, with the file's stamp as it
    // was read or written.
    void remember(const QString &path, const std::optional<FileStamp> &stamp);
    void remember(const QString &path) { remember(path, stamp_of(path)); }

    // Whether saving to path would replace the remembered file, changed on
    // disk since: another size, time or identity. A path that leads to
    // another file, or to none, was not changed.
    bool changed_on_disk(const QString &path) const;

    const QString &file() const { return file_; }
    const std::optional<FileStamp> &stamp() const { return stamp_; }

private:
    QString file_;                   // links resolved
    std::optional<FileStamp> stamp_; // as read or saved
};
