#pragma once

#include <QByteArray>

// The bytes a saved script file must hold, worked out here from the rules of
// the format and not through the program's own code.
namespace pilot_bytes {

// 16-bit sum of the body's CP932 character codes; LF adds nothing.
quint16 checksum(const QByteArray &body);

// Start marker, body, end marker and "CHCK_" line, with CR LF line ends.
QByteArray file_for(const QByteArray &body);

} // namespace pilot_bytes
