#include "editor/script_file_service.h"

#include "common/cp932_twins.h"
#include "editor/editor_messages.h"
#include "editor/script_format.h"
#include "editor/script_writer.h"

namespace {

// A line longer than this is no script's: the text box would take minutes to
// lay it out (wrapping a line costs more than its length), so the file is
// not opened. Images and programs have such lines.
constexpr qsizetype longest_line_bytes = 64 * 1024;

// Above this, opening and saving report progress; the indicator itself
// appears only once the work has taken a moment.
constexpr qint64 long_work_bytes = 1024 * 1024;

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
    ReadOutcome read = read_script_file(name, progress);
    if (!read.ok)
        return {std::nullopt, MessageRequest{editor_messages::cannot_open(name, read.error), MessageButtons::ok, MessageIcon::critical}};
    if (const qsizetype longest = read.script.longest_line;
        longest >= 0 && read.script.lines[longest].length > longest_line_bytes) {
        return {std::nullopt,
                MessageRequest{editor_messages::line_too_long(name, longest, read.script.lines[longest].length),
                               MessageButtons::ok, MessageIcon::warning}};
    }
    Opened opened;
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
    if (!twins_replaced && twins_only(lines))
        return Unstorable{true, {editor_messages::unstorable(lines, true), MessageButtons::yes_no, MessageIcon::question}};
    return Unstorable{false, {editor_messages::unstorable(lines, false), MessageButtons::ok, MessageIcon::warning}};
}

QByteArray ScriptFileService::file_content(QByteArrayView body)
{
    return make_pilot_text(body);
}

ScriptFileService::Saved ScriptFileService::save(const QString &name, QByteArrayView content,
                                                 const ByteProgress &progress) const
{
    const WriteOutcome written = write_script_file(name, content, progress);
    if (!written.ok)
        return {false, MessageRequest{editor_messages::cannot_save(name, written.error), MessageButtons::ok, MessageIcon::critical}};
    return {true, std::nullopt};
}
