#pragma once

#include "script/file_failure.h"
#include "script/script_body_builder.h"
#include "script/script_writer.h"

#include <QList>
#include <QString>

// Every text the editor shows in a message, a file dialog's title or a
// progress indication: a wording is changed here. (The windows' own
// captions are part of their layout.)
namespace editor_messages {

QString close_question();
QString close_title();
// The titles of the Open and Save As dialogs.
QString open_title();
QString save_title();
// At start, when this Qt has no CP932 codec.
QString no_codec();
QString about();
// Why a file was not read or written.
QString reason(const FileFailure &failure);
QString cannot_open(const QString &path, const FileFailure &failure);
// With, after a failed save into the file itself, the folder where the copy
// of its old content could not be made, or the copy left with it.
QString cannot_save(const QString &path, const WriteOutcome &written);
// Asks before a save replaces a file that another program has changed.
QString changed_on_disk(const QString &path);
QString opening(const QString &path);
QString saving(const QString &path);
QString invalid_bytes(const QString &path, qsizetype count, qsizetype first_line);
// Lines that cannot be stored; twins_only adds the offer to replace them.
QString unstorable(const QList<UnstorableLine> &lines, bool twins_only);
// The find box, and its answer when the text is nowhere in the script.
QString find_prompt();
QString find_title();
QString not_found(const QString &wanted);
// At start, for a script that a program which ended without saving left behind.
QString recovery_question(const QString &source_file);
QString recovery_off(const QString &reason);
QString recovery_unreadable(const QString &copy_path);

} // namespace editor_messages
