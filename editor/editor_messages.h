#pragma once

#include "editor/script_body_builder.h"

#include <QList>
#include <QString>

// The editor's own message texts, where the file or its text needs a word.
namespace editor_messages {

QString close_question();
QString about();
QString cannot_open(const QString &path, const QString &reason);
QString cannot_save(const QString &path, const QString &reason);
QString line_too_long(const QString &path, qsizetype line, qsizetype bytes);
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

} // namespace editor_messages
