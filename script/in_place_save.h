#pragma once

#include "script/piecewise_write.h"
#include "script/script_writer.h"

#include <QByteArrayView>
#include <QString>

#include <sys/stat.h>

// Saves into the existing file itself, for a file that a new file put in its
// place would cut off from its other names (hard links) or from its owner or
// group. A whole copy of the old content is first put beside it, on the disk,
// as NAME.old-XXXXXX, and removed once the new content is on the disk: a crash
// halfway leaves that copy whole. On a failure the old content is written
// back; only if that fails too is the copy left, and the error names it.
// old is the file as it stood; total progress counts the copy and the write.
WriteOutcome save_in_place(const QString &path, ContentPieces &pieces, const struct stat &old,
                           const WriteProgress &progress);
