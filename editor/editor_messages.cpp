/*
 * Builds the wording of the editor's messages as finished strings. Each function fetches its
 * template through translate, fills in the arguments and returns the text; the functions share no
 * state and can be called in any order. cannot_open and cannot_save take their explanation from
 * reason, which turns a FileFailure into a sentence, and file names mostly pass through shown_name
 * first.
 */
#include "editor/editor_messages.h"

#include "common/file_names.h"
#include "common/system_reasons.h"
#include "common/translation.h"
#include "script/character_names.h"
#include "script/script_reader.h"

#include <QDir>

using namespace Qt::StringLiterals;
using translation::translate;

namespace {

// A file's name as a message shows it: a byte of it that is not UTF-8 (a
// name in Shift-JIS) cannot be shown and stands as U+FFFD.
QString shown_name(const QString &path)
{
    // For display only: once a byte has become U+FFFD the path cannot be recovered from the
    // result, so never open a file by it.
    return file_names::shown(QDir::toNativeSeparators(path));
}

} // namespace

// The windows speak Japanese whatever the desktop's language, so these texts'
// English is for the translator; each takes its arguments in one go, so that
// a file named with %1 is not a place for the next argument.
namespace editor_messages {

QString close_question()
{
    return translate("editor_messages", "The My Original Menu has been changed\nSave it?");
}

QString close_title()
{
    return translate("editor_messages", "Exit confirmation");
}

QString open_title()
{
    return translate("editor_messages", "Open a My Original Menu file");
}

QString save_title()
{
    return translate("editor_messages", "Save a My Original Menu file");
}

QString no_codec()
{
    return translate("editor_messages", "This system has no Shift-JIS (CP932) conversion table, so PELMOMEN cannot start.");
}

QString about()
{
    return translate("editor_messages", "We do anything! The Pelmora series");
}

QString reason(const FileFailure &failure)
{
    // The kinds with a wording of their own return from the switch; none and system leave it and
    // are worded from the error number.
    switch (failure.kind) {
    case FileFailure::Kind::none:
    case FileFailure::Kind::system: break;
    case FileFailure::Kind::too_large:
        // Shifting by 20 bits turns bytes into whole MB, rounding down: a limit of 8388608 bytes
        // would show as 8.
        return translate("editor_messages", "The file is too large (at most %1 MB).").arg(largest_script_bytes >> 20);
    case FileFailure::Kind::not_a_file: return translate("editor_messages", "Not a file (a device, a pipe or a socket).");
    case FileFailure::Kind::folder_not_writable: return unwritable_folder_reason(failure.folder);
    }
    return system_reason(failure.error_number);
}

QString cannot_open(const QString &path, const FileFailure &failure)
{
    return translate("editor_messages", "The file %1 cannot be opened.\n%2").arg(shown_name(path), reason(failure));
}

// Gathers the explanation in why: the reason first, then the copy folder and the kept copy, each
// only when written names one. Each sentence fills its own %1 before it is appended, and why then
// goes into the outer template as an argument, so a percent sign in a folder's name is not taken
// for a placeholder.
QString cannot_save(const QString &path, const WriteOutcome &written)
{
    QString why = reason(written.failure);
    if (!written.copy_folder.isEmpty()) {
        why += translate("editor_messages", "\nBefore writing into the file itself, the copy of its old content could not be made in the folder %1.")
                   .arg(shown_name(written.copy_folder));
    }
    if (!written.kept_copy.isEmpty())
        why += translate("editor_messages", "\nThe old content is kept in %1.").arg(shown_name(written.kept_copy));
    return translate("editor_messages", "The script cannot be saved in the file %1.\n%2\n\nThe script is unchanged.").arg(shown_name(path), why);
}

QString changed_on_disk(const QString &path)
{
    return translate("editor_messages", "The file %1 has been changed by another program since it was opened (or saved).\n"
                                        "Overwriting it loses that change. Overwrite it?")
        .arg(shown_name(path));
}

QString opening(const QString &path)
{
    return translate("editor_messages", "Opening the file %1…").arg(shown_name(path));
}

QString saving(const QString &path)
{
    return translate("editor_messages", "Saving in the file %1…").arg(shown_name(path));
}

QString invalid_bytes(const QString &path, qsizetype count, qsizetype first_line)
{
    return translate("editor_messages", "The file %1 holds bytes that cannot be read as Shift-JIS: %2, the first on line %3.\n"
                                        "They are shown as hexadecimal numbers in a frame (such as 80). Editing their lines keeps them: "
                                        "they are saved as they were.")
        .arg(shown_name(path), QString::number(count), QString::number(first_line + 1));
}

// Names at most ten lines, then how many are left out: of 12 lines, ten are named and "and 2 more"
// follows. twins_only decides the ending, a question whether to replace and save, or a statement
// that nothing was written, so the caller must show the text as the matching kind of message.
QString unstorable(const QList<UnstorableLine> &lines, bool twins_only)
{
    constexpr qsizetype shown_lines = 10;
    QString text = translate("editor_messages", "These characters cannot be stored in Shift-JIS:\n");
    for (qsizetype i = 0; i < lines.size() && i < shown_lines; ++i) {
        text += translate("editor_messages", "line %1: %2\n").arg(QString::number(lines[i].line + 1), character_names::of_line(lines[i]));
    }
    if (lines.size() > shown_lines)
        text += translate("editor_messages", "and %1 more\n").arg(lines.size() - shown_lines);
    if (twins_only)
        text += translate("editor_messages", "\nReplace them by the Shift-JIS characters of the same look, and save?");
    else
        text += translate("editor_messages", "\nMend these characters, then save. The file has not been written.");
    return text;
}

QString find_prompt()
{
    return translate("editor_messages", "Enter the text to find.");
}

QString find_title()
{
    return translate("editor_messages", "Find");
}

// wanted goes in by the only arg call, so a search for %1 is shown as typed.
QString not_found(const QString &wanted)
{
    return translate("editor_messages", "\"%1\" was not found.").arg(wanted);
}

// An empty source_file leaves the question without its second line.
QString recovery_question(const QString &source_file)
{
    QString text = translate("editor_messages", "A script was not saved last time. Restore it?");
    if (!source_file.isEmpty())
        text += translate("editor_messages", "\n(the script of the file %1)").arg(shown_name(source_file));
    return text;
}

// reason is text already worded; as a parameter it hides the function reason() in here, so a
// FileFailure must be worded before the call.
QString recovery_off(const QString &reason)
{
    return translate("editor_messages", "The recovery copy cannot be written.\n%1\n\n"
                                        "From now on, unsaved changes are not kept for recovery. The script can still be edited and saved.")
        .arg(reason);
}

QString recovery_unreadable(const QString &copy_path)
{
    return translate("editor_messages", "A copy of a script not saved last time cannot be read. It is left where it is:\n%1")
        .arg(QDir::toNativeSeparators(copy_path));
}

} // namespace editor_messages
