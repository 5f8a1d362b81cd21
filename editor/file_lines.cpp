#include "editor/file_lines.h"

#include <vector>

namespace {
// Encoded lines go to the builder in batches of about this many characters,
// for which it asks room at once.
constexpr qsizetype batch_characters = 16 * 1024;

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

ScriptBodyBuilder script_body(QStringView text, QChar separator, std::span<const TaggedLine> tagged,
                              const FileLines &files)
{
    ScriptBodyBuilder builder;
    // Each character at most two bytes, each separator the two of CR LF.
    builder.reserve(2 * text.size());
    std::vector<QStringView> batch;
    qsizetype batched = 0;
    const auto encode_batch = [&] {
        builder.add_edited_lines(batch);
        batch.clear();
        batched = 0;
    };
    auto next_tagged = tagged.begin();
    qsizetype start = 0;
    for (qsizetype line = 0;; ++line) {
        qsizetype end = text.indexOf(separator, start);
        if (end < 0)
            end = text.size();
        const QStringView shown = text.sliced(start, end - start);
        while (next_tagged != tagged.end() && next_tagged->line < line)
            ++next_tagged;
        const FileLines::Line *kept =
            next_tagged != tagged.end() && next_tagged->line == line ? files.line(next_tagged->tag) : nullptr;
        if (kept && kept->text == shown) {
            encode_batch();
            builder.add_kept_line(kept->bytes);
        } else {
            batch.push_back(shown);
            batched += shown.size() + 2;
            if (batched >= batch_characters)
                encode_batch();
        }
        if (end == text.size())
            break;
        start = end + 1;
    }
    encode_batch();
    return builder;
}
