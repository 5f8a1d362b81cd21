/*
 * Turns the outcomes of reading, checking and writing a script into results that carry the message
 * to show. An open leaves the origin alone: its stamp gets there through remember_opened, a
 * separate call. Neither save calls check_lines or overwrite_question, so their answers must be
 * dealt with before it. Both saves wrap their content as pieces and end in save_pieces, which
 * renews the origin after a successful write.
 */
#include "editor/script_file_service.h"

#include "common/cp932_twins.h"
#include "editor/editor_messages.h"
#include "editor/framed_body.h"
#include "script/script_writer.h"

namespace {

// Above this, opening and saving report progress; the indicator itself
// appears only once the work has taken a moment.
constexpr qint64 long_work_bytes = 1024 * 1024;

// One character for which twin_of gives 0 is enough for false. An empty list gives true, so
// check_lines turns that away first.
bool twins_only(const QList<UnstorableLine> &lines)
{
    for (const UnstorableLine &line : lines) {
        for (QChar c : line.characters) {
            if (cp932::twin_of(c.unicode()) == 0)
                return false;
        }
    }
    return true;
}

} // namespace

bool ScriptFileService::shows_progress(qint64 bytes)
{
    return bytes > long_work_bytes;
}

ScriptFileService::Opened ScriptFileService::open(const QString &name, const ByteProgress &progress) const
{
    // Taken before reading: a change made meanwhile is then seen at the save.
    Opened opened;
    opened.stamp = stamp_of(name);
    ReadOutcome read = read_script_file(name, progress);
    if (!read.ok)
        return {std::nullopt, MessageRequest{editor_messages::cannot_open(name, read.failure), MessageButtons::ok, MessageIcon::critical}, {}};
    if (read.script.invalid_bytes > 0) {
        opened.message = MessageRequest{
            editor_messages::invalid_bytes(name, read.script.invalid_bytes, read.script.first_invalid_line),
            MessageButtons::ok, MessageIcon::warning};
    }
    opened.script = std::move(read.script);
    return opened;
}

std::optional<ScriptFileService::Unstorable> ScriptFileService::check_lines(const QList<UnstorableLine> &lines,
                                                                              bool twins_replaced) const
{
    if (lines.isEmpty())
        return std::nullopt;
    // Asked only when every listed character has a twin: two lines with twins and a third without
    // are refused at once. With twins_replaced true the answer is a refusal too, so the question
    // cannot come round again.
    if (!twins_replaced && twins_only(lines))
        return Unstorable{true, {editor_messages::unstorable(lines, true), MessageButtons::yes_no, MessageIcon::question}};
    return Unstorable{false, {editor_messages::unstorable(lines, false), MessageButtons::ok, MessageIcon::warning}};
}

void ScriptFileService::remember_opened(const QString &name, const std::optional<FileStamp> &stamp)
{
    origin_.remember(name, stamp);
}

std::optional<MessageRequest> ScriptFileService::overwrite_question(const QString &name) const
{
    if (!origin_.changed_on_disk(name))
        return std::nullopt;
    // Enter keeps the other program's change: replacing it takes a deliberate Yes.
    return MessageRequest{editor_messages::changed_on_disk(name), MessageButtons::yes_no, MessageIcon::warning, {},
                          MessageDefault::second};
}

ScriptFileService::Saved ScriptFileService::save(const QString &name, QByteArrayView content,
                                                 const ByteProgress &progress)
{
    // The span points at the parameter itself, so written must not outlive this call.
    ViewPieces written(std::span<const QByteArrayView>(&content, 1));
    return save_pieces(name, written, progress);
}

ScriptFileService::Saved ScriptFileService::save(const QString &name, BodyWalk &body, qint64 size_hint, bool checked,
                                                 const ByteProgress &progress)
{
    FramedBody content(body, size_hint, checked);
    return save_pieces(name, content, progress);
}

ScriptFileService::Saved ScriptFileService::save_pieces(const QString &name, ContentPieces &pieces,
                                                        const ByteProgress &progress)
{
    const WriteOutcome written = write_script_file(name, pieces, progress);
    // Looked at before ok, so that a stop returns without a cannot_save message.
    if (written.stopped)
        return {false, std::nullopt, true};
    if (!written.ok)
        return {false, MessageRequest{editor_messages::cannot_save(name, written), MessageButtons::ok, MessageIcon::critical}};
    // Stamped anew after the write, or the next save would take this one for another program's
    // change. A failed or stopped save keeps the earlier origin.
    origin_.remember(name);
    return {true, std::nullopt};
}
