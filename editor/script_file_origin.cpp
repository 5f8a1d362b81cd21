/*
 * Ties the last opened or saved file to its resolved path and stamp.
 */
#include "editor/script_file_origin.h"

#include <QFileInfo>

void ScriptFileOrigin::remember(const QString &path, const std::optional<FileStamp> &stamp)
{
    file_ = QFileInfo(path).canonicalFilePath();
    stamp_ = stamp;
}

bool ScriptFileOrigin::changed_on_disk(const QString &path) const
{
    if (file_.isEmpty() || QFileInfo(path).canonicalFilePath() != file_)
        return false;
    const std::optional<FileStamp> now = stamp_of(path);
    // With no stamp remembered, any stamp found now counts as a change.
    return now && now != stamp_;
}
