/*
 * Builds the translated texts that the command-line modes print when a file cannot be read,
 * written or converted, or when the system lacks something they need. Nothing is printed here: the
 * callers hand each text to console. A failure is worded in two steps, first by a reason_of
 * overload and then by cannot_read or cannot_write, which put the path before that reason and the
 * line break after it.
 */
#include "app/cli_messages.h"

#include "app/script_input.h"
#include "common/system_reasons.h"
#include "common/translation.h"
#include "script/character_names.h"
#include "script/script_reader.h"

using namespace Qt::StringLiterals;
using translation::translate;

namespace {
QString shown(const QString &path)
{
    return script_input::shown_name(path);
}
// Upper-case pairs with a space between them: the bytes 0xED 0x40 give "ED 40".
QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}
} // namespace

// Each text takes its arguments in one go: a file named with %1 is not a
// place for the next argument.
namespace cli_messages {

QString cannot_read(const QString &path, const QString &reason)
{
    return translate("cli_messages", "pelmomen: %1: cannot read: %2\n").arg(shown(path), reason);
}

QString cannot_write(const QString &path, const QString &reason)
{
    return translate("cli_messages", "pelmomen: %1: cannot write: %2\n").arg(shown(path), reason);
}

// The kinds that break out of the switch, none among them, are worded from error_number; the
// others return a text of their own and leave that number unused.
QString reason_of(const FileFailure &failure)
{
    switch (failure.kind) {
    case FileFailure::Kind::none:
    case FileFailure::Kind::system: break;
    case FileFailure::Kind::too_large:
        // Shifting by 20 divides the byte count by 1048576 and drops the remainder.
        return translate("cli_messages", "the file is larger than %1 MB").arg(largest_script_bytes >> 20);
    case FileFailure::Kind::not_a_file: return translate("cli_messages", "not a file (a device, a pipe or a socket)");
    case FileFailure::Kind::folder_not_writable: return unwritable_folder_reason(failure.folder);
    }
    return system_reason(failure.error_number);
}

// Each addition gets its folder or file name before it is appended, so a %1 inside the reason is
// not mistaken for a placeholder. An empty path leaves its addition out.
QString reason_of(const WriteOutcome &written)
{
    QString reason = reason_of(written.failure);
    if (!written.copy_folder.isEmpty()) {
        reason += translate("cli_messages", " (the copy of the old content, made before writing into the file itself, could not be made in %1)")
                      .arg(shown(written.copy_folder));
    }
    if (!written.kept_copy.isEmpty())
        reason += translate("cli_messages", " (the old content is kept in %1)").arg(shown(written.kept_copy));
    return reason;
}

QString cannot_write_output(const QString &reason)
{
    return translate("cli_messages", "pelmomen: cannot write to standard output: %1\n").arg(reason);
}

QString no_codec()
{
    return translate("cli_messages", "pelmomen: this system has no Shift-JIS (CP932) codec\n");
}

QString needs_a_graphical_session()
{
    return translate("cli_messages", "pelmomen: the editor needs a graphical session (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                                     "--check, --pack, --unpack, --run and --lsp work without one\n");
}

QString cannot_load_editor(const QString &reason)
{
    return translate("cli_messages", "pelmomen: cannot start the editor, its library did not load: %1\n").arg(reason);
}

QString not_cp932_bytes(const QString &path, qsizetype line)
{
    return translate("cli_messages", "%1:%2: bytes that are not Shift-JIS (CP932); nothing was written\n")
        .arg(shown(path), QString::number(line));
}

QString not_utf8(const QString &path, qsizetype line)
{
    return translate("cli_messages", "%1:%2: bytes that are not UTF-8; nothing was written\n").arg(shown(path), QString::number(line));
}

// The lines here count from 0, hence the + 1, while not_cp932_bytes and not_utf8 print a number
// that already counts from 1. An empty list would still give the closing "nothing was written".
QString unstorable(const QString &path, const QList<UnstorableLine> &lines)
{
    QString text;
    for (const UnstorableLine &line : lines) {
        text += translate("cli_messages", "%1:%2: %3 cannot be stored in Shift-JIS (CP932)\n")
                    .arg(shown(path), QString::number(line.line + 1), character_names::of_line(line));
    }
    return text + translate("cli_messages", "pelmomen: nothing was written\n");
}

// One warning covers the whole line: a change read as ED 40 and written as FA 5C becomes "ED 40
// becomes FA 5C", and further changes follow after commas.
QString bytes_not_kept(const QString &path, qsizetype line, const QList<ChangedBytes> &changes)
{
    QStringList changed;
    for (const ChangedBytes &change : changes) {
        //: A character's bytes as read (%1) and as --pack writes them (%2).
        changed.append(translate("cli_messages", "%1 becomes %2").arg(hex(change.read), hex(change.written)));
    }
    return translate("cli_messages", "%1:%2: warning: UTF-8 text cannot keep the bytes of this line: when packed, %3\n")
        .arg(shown(path), QString::number(line), changed.join(translate("cli_messages", ", ")));
}

} // namespace cli_messages
