#pragma once

#include "script/file_failure.h"

#include <QByteArrayView>

#include <functional>
#include <optional>
#include <span>

using WriteProgress = std::function<void(qint64 done, qint64 total)>;

// Writes one slice to the file; its error, if it did not take every byte.
using WriteSlice = std::function<std::optional<FileFailure>(const char *data, qsizetype size)>;

// Writes the pieces one after another, in slices small enough that a full
// disk shows as an error rather than a short write taken for a whole one.
// Now and then the disk is set to work on what is written so far (handle),
// and progress is told done_before plus the bytes written, out of total.
std::optional<FileFailure> write_piecewise(std::span<const QByteArrayView> pieces, int handle, const WriteSlice &write,
                                       const WriteProgress &progress, qint64 done_before, qint64 total);

// The bytes of all pieces together.
qint64 total_size(std::span<const QByteArrayView> pieces);
