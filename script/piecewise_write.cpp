#include "script/piecewise_write.h"

#include <algorithm>
#include <cstring>

#if defined(__linux__)
#include <fcntl.h>
#endif

namespace {
// Small slices: on a full disk a large write() can come back short without an
// error, and a save file would then commit a truncated file.
constexpr qsizetype slice_size = 64 * 1024;

// Every this many slices, progress is told and the disk is set to work.
constexpr qsizetype slices_a_step = 16;

// Asks the system to start putting these bytes on the disk now, while the
// rest is written, so that the wait for all of them at the end is shorter.
// Only a hint: an error shows at the final flush.
void start_writing_out(int handle, qint64 from, qint64 size)
{
#if defined(__linux__)
    (void)::sync_file_range(handle, from, size, SYNC_FILE_RANGE_WRITE);
#else
    Q_UNUSED(handle);
    Q_UNUSED(from);
    Q_UNUSED(size);
#endif
}
} // namespace

ViewPieces::ViewPieces(std::span<const QByteArrayView> pieces) : pieces_(pieces)
{
    for (const QByteArrayView content : pieces)
        total_ += content.size();
}

QByteArrayView ViewPieces::next()
{
    // An empty piece among them is no end.
    while (next_ < qsizetype(pieces_.size())) {
        const QByteArrayView piece = pieces_[size_t(next_++)];
        if (!piece.isEmpty())
            return piece;
    }
    return {};
}

PiecewiseWritten write_piecewise(ContentPieces &pieces, int handle, const WriteSlice &write,
                                 const WriteProgress &progress, qint64 done_before, qint64 total)
{
    PiecewiseWritten written;
    qint64 &done = written.bytes;
    qint64 set_to_work = 0; // bytes the disk was asked to write out
    qsizetype written_slices = 0;
    for (QByteArrayView content = pieces.next(); !content.isEmpty(); content = pieces.next()) {
        for (qsizetype at = 0; at < content.size(); at += slice_size) {
            const qsizetype size = std::min(slice_size, content.size() - at);
            if ((written.error = write(content.data() + at, size)))
                return written;
            done += size;
            if (++written_slices % slices_a_step == 0) {
                start_writing_out(handle, set_to_work, done - set_to_work);
                set_to_work = done;
                if (progress)
                    progress(done_before + done, std::max(total, done_before + done));
            }
        }
    }
    return written;
}
