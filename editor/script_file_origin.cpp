/*
 * Keeps one file's canonical path and stamp, to compare a later save target with.
 */
#include "editor/script_file_origin.h"

#include "common/file_names.h"

void ScriptFileOrigin::remember(const QString &path, const std::optional<FileStamp> &stamp)
{
    file_ = file_names::canonical(path);
    stamp_ = stamp;
}

bool ScriptFileOrigin::changed_on_disk(const QString &path) const
{
    if (file_.isEmpty() || file_names::canonical(path) != file_)
        return false;
    const std::optional<FileStamp> now = stamp_of(path);
    // With no stamp remembered, any stamp found now counts as a change.
    return now && now != stamp_;
}
