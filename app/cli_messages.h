#pragma once

#include "script/file_failure.h"
#include "script/script_body_builder.h"
#include "script/script_writer.h"

#include <QList>
#include <QString>

// The texts of the command-line modes, each ending with a line break.
namespace cli_messages {

QString cannot_read(const QString &path, const QString &reason);
QString cannot_write(const QString &path, const QString &reason);
// Why a file was not read or written, in the messages' language; a failed save into
// the file itself adds where the copy of its old content is, or would be.
QString reason_of(const FileFailure &failure);
QString reason_of(const WriteOutcome &written);
QString cannot_write_output(const QString &reason);
QString no_codec();
QString needs_a_graphical_session();
// The editor's library could not be loaded: a broken install; reason is the loader's.
QString cannot_load_editor(const QString &reason);
QString not_cp932_bytes(const QString &path, qsizetype line);
QString not_utf8(const QString &path, qsizetype line);
QString unstorable(const QString &path, const QList<UnstorableLine> &lines);
// A line whose bytes UTF-8 text cannot keep: each of its characters that
// --pack would write otherwise, as the bytes read and the bytes written.
struct ChangedBytes {
    QByteArray read;
    QByteArray written;
};
QString bytes_not_kept(const QString &path, qsizetype line, const QList<ChangedBytes> &changes);

} // namespace cli_messages
