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

std::optional<FileFailure> write_piecewise(std::span<const QByteArrayView> pieces, int handle, const WriteSlice &write,
                                       const WriteProgress &progress, qint64 done_before, qint64 total)
{
    qint64 done = 0;
    qint64 set_to_work = 0; // bytes the disk was asked to write out
    qsizetype written_slices = 0;
    for (const QByteArrayView content : pieces) {
        for (qsizetype at = 0; at < content.size(); at += slice_size) {
            const qsizetype size = std::min(slice_size, content.size() - at);
            if (std::optional<FileFailure> error = write(content.data() + at, size))
                return error;
            done += size;
            if (++written_slices % slices_a_step == 0) {
                start_writing_out(handle, set_to_work, done - set_to_work);
                set_to_work = done;
                if (progress)
                    progress(done_before + done, total);
            }
        }
    }
    return std::nullopt;
}

qint64 total_size(std::span<const QByteArrayView> pieces)
{
    qint64 total = 0;
    for (const QByteArrayView content : pieces)
        total += content.size();
    return total;
}

