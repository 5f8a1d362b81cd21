#pragma once

#include "common/platform_dialogs.h"
#include "editor/script_body.h"
#include "editor/script_file_origin.h"
#include "script/file_stamp.h"
#include "script/piecewise_write.h"
#include "script/script_body_builder.h"
#include "script/script_format.h"
#include "script/script_reader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>
#include <span>

// What may be opened and saved, and what the user is told or asked on the
// way. Core only: the window shows the messages these return and does to
// its text what they say.
class ScriptFileService {
public:
    // Whether work on this many bytes is long enough to show its progress.
    static bool shows_progress(qint64 bytes);
    // A save makes the body and writes it in pieces of about this many bytes:
    // small beside a long script, large enough that a write is worth its call.
    static constexpr qsizetype piece_bytes = 1024 * 1024;

    struct Opened {
        std::optional<ReadScript> script;      // nothing: not opened
        std::optional<MessageRequest> message; // why not; with a script, a notice once it is in
        std::optional<FileStamp> stamp;        // the file as it was before it was read
    };
    Opened open(const QString &name, const ByteProgress &progress = {}) const;
    // Once the script opened is in the window; an open cancelled half-way changes nothing.
    void remember_opened(const QString &name, const std::optional<FileStamp> &stamp);
    const ScriptFileOrigin &origin() const { return origin_; }

    // Lines that cannot be stored: ask `message`, and on Yes replace the
    // twins and check again; or refuse with it.
    struct Unstorable {
        bool ask_to_replace_twins = false;
        MessageRequest message;
    };
    // Nothing when every line can be stored. After a replacement nothing is
    // asked again: a line that still cannot be stored would be left out.
    std::optional<Unstorable> check_lines(const QList<UnstorableLine> &lines, bool twins_replaced) const;

    // Asked before a save replaces the file last opened or saved, when
    // another program has changed it since; nothing otherwise.
    std::optional<MessageRequest> overwrite_question(const QString &name) const;

    struct Saved {
        bool ok = false;
        std::optional<MessageRequest> message; // why not
        // Nothing was written: a line cannot be stored, or, with the lines
        // not checked, the file would have been written into.
        bool stopped = false;
    };
    Saved save(const QString &name, QByteArrayView content, const ByteProgress &progress = {});
    // The body written as the walk makes it, framed; with checked, its lines
    // were walked before and every one can be stored. size_hint: about how
    // many bytes, for the progress.
    Saved save(const QString &name, BodyWalk &body, qint64 size_hint, bool checked, const ByteProgress &progress = {});

private:
    Saved save_pieces(const QString &name, ContentPieces &pieces, const ByteProgress &progress);

    ScriptFileOrigin origin_;
};
