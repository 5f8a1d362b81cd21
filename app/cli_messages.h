#pragma once

#include "checker/checker_messages.h"
#include "editor/script_body_builder.h"
#include "editor/script_reader.h"
#include "editor/script_writer.h"

#include <QList>
#include <QString>

// The texts of the command-line modes, each ending with a line break.
namespace cli_messages {

QString cannot_read(Language language, const QString &path, const QString &reason);
QString cannot_write(Language language, const QString &path, const QString &reason);
// Why a file was not read or written, in the language: the editor's own
// reasons are Japanese, the system's already in the locale's.
QString reason_of(Language language, const ReadOutcome &read);
QString reason_of(Language language, const WriteOutcome &written);
QString too_large(Language language);
QString cannot_write_output(Language language, const QString &reason);
QString no_codec(Language language);
QString needs_a_graphical_session(Language language);
QString not_cp932_bytes(Language language, const QString &path, qsizetype line);
QString not_utf8(Language language, const QString &path, qsizetype line);
QString unstorable(Language language, const QString &path, const QList<UnstorableLine> &lines);
// A line whose bytes UTF-8 text cannot keep: each of its characters that
// --pack would write otherwise, as the bytes read and the bytes written.
struct ChangedBytes {
    QByteArray read;
    QByteArray written;
};
QString bytes_not_kept(Language language, const QString &path, qsizetype line, const QList<ChangedBytes> &changes);

} // namespace cli_messages
