#include "editor/script_body.h"

#include <algorithm>
#include <limits>
#include <utility>

BodyWalk::BodyWalk(BodyLines &lines, const FileLines &files, qsizetype piece_bytes)
    : lines_(&lines), files_(&files), piece_bytes_(piece_bytes > 0 ? piece_bytes : std::numeric_limits<qsizetype>::max())
{
    // Each character at most two bytes, each break the two of CR LF: room
    // for a piece and its last line asked for once, or for the whole body.
    builder_.reserve(piece_bytes > 0 ? std::min(piece_bytes + piece_bytes / 4, 2 * lines.characters() + 2)
                                     : 2 * lines.characters());
}

BodyWalk::BodyWalk(std::unique_ptr<BodyLines> lines, const FileLines &files, qsizetype piece_bytes)
    : BodyWalk(*lines, files, piece_bytes)
{
    owned_ = std::move(lines);
}

BodyWalk::BodyWalk(const QByteArray &file, QByteArrayView body, qsizetype lines)
{
    builder_.keep_file_lines(file, body, lines);
}

void BodyWalk::add(QStringView text, FileLines::Tag tag)
{
    const FileLines::Line *kept = tag != 0 ? files_->line(tag) : nullptr;
    if (kept && kept->text == text)
        builder_.add_kept_line(kept->bytes);
    else
        builder_.add_edited_line(text);
}

QByteArrayView BodyWalk::next_piece()
{
    if (done_)
        return {};
    if (!lines_) {
        done_ = true;
        return builder_.view();
    }
    if (std::exchange(piece_given_, false))
        builder_.start_piece();
    if (std::exchange(held_, false))
        add(held_text_, held_tag_);
    QStringView text;
    FileLines::Tag tag = 0;
    while (lines_->next(text, tag)) {
        if (builder_.size() >= piece_bytes_ && builder_.lines() > 0) {
            // The line stays valid until the next one is read: it opens the next piece.
            held_ = true;
            held_text_ = text;
            held_tag_ = tag;
            piece_given_ = true;
            return builder_.end_piece();
        }
        add(text, tag);
    }
    done_ = true;
    return builder_.view();
}

void BodyWalk::skip_rest()
{
    while (!next_piece().isEmpty()) {
    }
}

ScriptBodyBuilder BodyWalk::whole(BodyLines &lines, const FileLines &files)
{
    BodyWalk walk(lines, files, 0);
    walk.next_piece();
    return std::move(walk.builder_);
}

ScriptBodyBuilder script_body(QStringView text, QChar separator, std::span<const TaggedLine> tagged,
                              const FileLines &files)
{
    TextLines lines(text, separator, tagged);
    return BodyWalk::whole(lines, files);
}
