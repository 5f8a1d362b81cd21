#pragma once

#include "editor/recovery/recovery_copy.h"
#include "editor/script_body.h"
#include "script/script_reader.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

// What the editing session asks of the script box: its body, a script read
// into it, and the changes a save or a restore makes to its lines.
class ScriptBox {
public:
    virtual ~ScriptBox() = default;

    // The text as CP932 bytes, lines joined by CR LF, made in pieces of
    // about piece_bytes as they are read, with the lines it cannot hold; the
    // text must stay unchanged until the walk is done.
    virtual std::unique_ptr<BodyWalk> walk_body(qsizetype piece_bytes) const = 0;
    // About how many bytes the body holds.
    virtual qint64 body_size_hint() const = 0;
    // The lines a save would refuse: the body walked without keeping it.
    virtual QList<UnstorableLine> unstorable_lines() const = 0;
    // Replaces the whole text with the script read, as one step that an undo
    // takes back; false when cancelled answered true, the text as it was.
    virtual bool load(ReadScript script, const ByteProgress &progress = {},
                      const std::function<bool()> &cancelled = {}) = 0;
    // Replaces, in each listed line, the well-known twins by their CP932 forms.
    virtual void replace_twins(const QList<UnstorableLine> &lines) = 0;
    // The text of a line (0 is the first) as the user sees it.
    virtual QString line_text(qsizetype line) const = 0;
    // Whether the last line has text, which leaves it without a break.
    virtual bool last_line_has_text() const = 0;
    // Puts each text in place of its line's, beyond the reach of undo.
    virtual void set_line_texts(const QList<RecoveryCopy::TextLine> &lines) = 0;
    // Inserts a composed command line on a line of its own, as one undo step.
    virtual void insert_composed_line(const QString &line) = 0;
    // After a script came in: the caret at its end, and the box given the focus.
    virtual void show_end() = 0;
};
