#pragma once

#include "editor/file_lines.h"
#include "editor/body_lines.h"
#include "script/script_body_builder.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <memory>
#include <span>

// What a save writes between the markers for the script's lines: the lines
// joined by CR LF, each one whose tag names a kept line that shows that
// line's text as that line's bytes, every other one encoded from its text.
// It is made a piece at a time as the lines are read, so that it can be
// written while it is made and never stands whole in memory. Each piece but
// the last ends with the CR LF before a line: no character is split between
// two pieces.
class BodyWalk {
public:
    // The body of lines, read as it is made, in pieces of about piece_bytes
    // (0: the whole body in one piece). lines and files must outlive the walk.
    BodyWalk(BodyLines &lines, const FileLines &files, qsizetype piece_bytes);
    BodyWalk(std::unique_ptr<BodyLines> lines, const FileLines &files, qsizetype piece_bytes);
    // The body as the lines of a file that stand whole in it (unedited since
    // the open): one piece, not copied.
    BodyWalk(const QByteArray &file, QByteArrayView body, qsizetype lines);

    // The next piece, valid until the next call; empty once the body is all given.
    QByteArrayView next_piece();
    // The lines a save would refuse, of those walked so far.
    const QList<UnstorableLine> &unstorable() const { return builder_.unstorable(); }
    // Walks the rest of the lines, giving their pieces to nobody: what the
    // lines a save would refuse are, without their bytes.
    void skip_rest();

    // The whole body of lines in one builder.
    static ScriptBodyBuilder whole(BodyLines &lines, const FileLines &files);

private:
    void add(QStringView text, FileLines::Tag tag);

    std::unique_ptr<BodyLines> owned_;
    BodyLines *lines_ = nullptr;
    const FileLines *files_ = nullptr;
    qsizetype piece_bytes_ = 0;
    ScriptBodyBuilder builder_;
    // A line read once the piece was full: the first of the next one.
    bool held_ = false;
    QStringView held_text_;
    FileLines::Tag held_tag_ = 0;
    bool piece_given_ = false; // the builder's bytes went out as a piece
    bool done_ = false;
};

// The whole body of a text's lines joined by separator, those in tagged (in
// the order of the lines) carrying their tags.
ScriptBodyBuilder script_body(QStringView text, QChar separator, std::span<const TaggedLine> tagged,
                              const FileLines &files);
