#pragma once

#include <QByteArray>
#include <QString>

// Synthetic scripts for the benchmarks: a realistic mix of commands, labels,
// comments and Japanese text, so that the CP932 paths see double-byte
// characters as often as a real script has them.
namespace script_data {

// Script lines as CP932 bytes joined by CR LF (no markers), at least size bytes.
QByteArray body_of_size(qsizetype size);

// The same kind of body with exactly lines lines.
QByteArray body_of_lines(qsizetype lines);

// A correct body of the catalogue's lines with exactly lines lines, each
// label defined once and jumped to, as most of a script is while it is written.
QByteArray correct_body(qsizetype lines);

// A whole script file (markers, body, checksum line) of about size bytes.
QByteArray file_of_size(qsizetype size);

// The bytes decoded by the bare codec, as the floors get them.
QString bare_decode(const QByteArray &bytes);

// Writes bytes to a file under the benchmarks' temporary folder; returns its path.
QString write_temporary(const QString &name, const QByteArray &bytes);

// A fresh path under the temporary folder, for the writes.
QString temporary_path(const QString &name);

} // namespace script_data
