#pragma once

#include "script/file_failure.h"

#include <QByteArrayView>

#include <functional>
#include <optional>
#include <span>

using WriteProgress = std::function<void(qint64 done, qint64 total)>;

// Writes one slice to the file; its error, if it did not take every byte.
using WriteSlice = std::function<std::optional<FileFailure>(const char *data, qsizetype size)>;

// A file's content as it is made, a piece at a time, so that it is written
// while it is made and never stands whole in memory.
class ContentPieces {
public:
    virtual ~ContentPieces() = default;
    // The next piece, valid until the next call; empty at the end.
    virtual QByteArrayView next() = 0;
    // About how many bytes the content holds, for the progress.
    virtual qint64 size_hint() const = 0;
    // Whether the content may turn out not to be whole (stopped()), so that
    // it must not be written where the file's old bytes go as it is written.
    virtual bool may_stop() const { return false; }
    // Once next() gave the end: true when the content stopped short, and
    // nothing of it may take the file's place.
    virtual bool stopped() const { return false; }
};

// Pieces already made, one after another.
class ViewPieces final : public ContentPieces {
public:
    explicit ViewPieces(std::span<const QByteArrayView> pieces);
    QByteArrayView next() override;
    qint64 size_hint() const override { return total_; }

private:
    std::span<const QByteArrayView> pieces_;
    qsizetype next_ = 0;
    qint64 total_ = 0;
};

struct PiecewiseWritten {
    std::optional<FileFailure> error;
    qint64 bytes = 0;
};

// Writes the pieces one after another, in slices small enough that a full
// disk shows as an error rather than a short write taken for a whole one.
// Now and then the disk is set to work on what is written so far (handle),
// and progress is told done_before plus the bytes written, out of total.
PiecewiseWritten write_piecewise(ContentPieces &pieces, int handle, const WriteSlice &write,
                                 const WriteProgress &progress, qint64 done_before, qint64 total);
