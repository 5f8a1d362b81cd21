#pragma once

#include <QByteArrayView>
#include <QString>

// Standard output and standard error of the command-line modes, in UTF-8.
namespace console {
// False when the text did not reach its stream (a full disk, a closed pipe):
// out() then leaves the system's reason in failure().
bool out(QStringView text);
// Bytes as they are, such as a script file's.
bool out_bytes(QByteArrayView bytes);
// out() and out_bytes(), and when the output did not get there, a message on
// standard error that says why; false then.
bool out_or_report(QStringView text);
bool out_bytes_or_report(QByteArrayView bytes);
void err(QStringView text);
QString failure();
} // namespace console
