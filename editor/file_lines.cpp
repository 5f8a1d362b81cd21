/*
 * Keeps the marked lines of each script added under a file number, and finds a line again from its
 * tag.
 */
#include "editor/file_lines.h"

namespace {
constexpr int place_bits = 32;
} // namespace

QList<FileLines::Tag> FileLines::add(const ReadScript &script)
{
    const qint32 file = ++last_file_;
    QList<Tag> tags;
    if (script.marked.isEmpty())
        return tags;
    QList<Line> &lines = files_[file];
    lines.reserve(script.marked.size());
    tags.reserve(script.marked.size());
    for (const qint32 index : script.marked) {
        // The file number is in the high 32 bits, the place in the low: file 2, place 3 gives
        // 8589934595. Files count from 1, so no tag is 0.
        tags.append((Tag(file) << place_bits) | Tag(lines.size()));
        lines.append({script.line_bytes(index).toByteArray(), script.line_text(index)});
    }
    return tags;
}

const FileLines::Line *FileLines::line(Tag tag) const
{
    const auto file = files_.constFind(qint32(tag >> place_bits));
    const qsizetype place = tag & ((Tag(1) << place_bits) - 1);
    if (file == files_.cend() || place >= file->size())
        return nullptr;
    return &(*file)[place];
}
