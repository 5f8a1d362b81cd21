#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The script file: start marker, body, end marker, checksum line, in CP932.
namespace script_format {
inline constexpr QByteArrayView start_marker = "### PILOT START ### 3";
inline constexpr QByteArrayView end_marker = "### PILOT END ###";
inline constexpr QByteArrayView checksum_prefix = "CHCK_";
inline constexpr QByteArrayView line_break = "\r\n";
} // namespace script_format

// The 16-bit sum of the CP932 character codes of body, LF excepted: a single
// byte counts its value, a double-byte character lead * 256 + trail.
quint16 script_checksum(QByteArrayView body);

// The whole file content for the editor text (CP932 bytes, CR LF line breaks):
// markers, body and checksum line, the last ending with CR LF.
QByteArray make_pilot_text(QByteArrayView editor_text);
