#pragma once

#include "script/script_checksum.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>

// The script file: start marker, body, end marker, checksum line, in CP932.
namespace script_format {
inline constexpr QByteArrayView start_marker = "### PILOT START ### 3";
inline constexpr QByteArrayView end_marker = "### PILOT END ###";
inline constexpr QByteArrayView checksum_prefix = "CHCK_";
inline constexpr QByteArrayView line_break = "\r\n";
inline constexpr QStringView line_break_text = u"\r\n";
} // namespace script_format

// The whole file content for an editor text, as the pieces it is written
// in one after another: the body is not copied, and must outlive them.
struct PilotText {
    QByteArray head;     // the start marker line
    QByteArrayView body;
    QByteArray tail;     // the end marker line and the checksum line, after the
                         // CR LF that closes a body's last line left open

    std::array<QByteArrayView, 3> pieces() const { return {head, body, tail}; }
    qsizetype size() const { return head.size() + body.size() + tail.size(); }
};
PilotText pilot_text(QByteArrayView editor_text);

// The whole file content for the editor text (CP932 bytes, CR LF line breaks):
// markers, body and checksum line, the last ending with CR LF. The end marker
// always stands on a line of its own: a text whose last line has no break
// gets a CR LF, which the checksum counts.
QByteArray make_pilot_text(QByteArrayView editor_text);
