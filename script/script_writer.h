#pragma once

#include "script/file_failure.h"

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <span>

class ContentPieces;

struct WriteOutcome {
    bool ok = false;
    FileFailure failure; // why not, when not ok
    // Saving into the file itself (save_in_place): the folder where the copy
    // of the old content could not be made, when that was what failed; the
    // copy left with the old content, when it could not be written back.
    QString copy_folder;
    QString kept_copy;
    // The content stopped short (ContentPieces::stopped): the file is as it was.
    bool stopped = false;
};

// Saves content as the file at path, all or nothing: the old file stays as it
// was unless every byte was written. Its mode (set-ID bits included), owner
// and group are kept, and a symbolic link stays a link to the saved file.
// Mostly a new file is written beside and renamed over the old one; a file
// with other names (hard links), or one whose owner or group a new file of
// this user's could not take, is written into (see save_in_place).
// progress, if given, is told how many bytes are written now and then.
WriteOutcome write_script_file(const QString &path, QByteArrayView content,
                               const std::function<void(qint64 done, qint64 total)> &progress = {});
// The same for content in pieces, written one after another.
WriteOutcome write_script_file(const QString &path, std::span<const QByteArrayView> pieces,
                               const std::function<void(qint64 done, qint64 total)> &progress = {});
// The same for content made as it is written. Content that may stop short
// is written only where the old file stays untouched until it is whole (a
// new file renamed over it); where the file would be written into, nothing
// is done and the outcome is stopped.
WriteOutcome write_script_file(const QString &path, ContentPieces &pieces,
                               const std::function<void(qint64 done, qint64 total)> &progress = {});
