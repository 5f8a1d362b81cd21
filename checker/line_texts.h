#pragma once

#include "checker/line_parser.h"

#include <QList>
#include <QStringView>

// The limits that the composer's help lines tell the user.
inline constexpr qsizetype max_jump_targets = 10;
inline constexpr qsizetype max_name_bytes = 36; // 18 full-width characters
inline constexpr int max_seconds = 255;
inline constexpr int max_control_code = 255;

// A whole number of ASCII digits from 0 to 255; leading zeros are allowed.
bool is_seconds(QStringView text);

// The "\" texts of a string that are none of \n, \r, \m, \\ or "\" and a code.
QList<LineSpan> bad_escapes(QStringView line, LineSpan string);

// The width of a name in CP932 bytes: ASCII and half-width katakana are one
// byte, every other character two.
qsizetype name_width(QStringView name);

// The index of the first character that takes the name past 36 bytes, or -1.
qsizetype name_overflow(QStringView name);

// The characters that the save could not store.
QList<LineSpan> unstorable_characters(QStringView line);

// The bytes carried as read that are no characters (an LF inside a line is
// one): all that a line decoded from Shift-JIS can hold that a save could not
// store, since every character the codec decodes it also encodes.
QList<LineSpan> carried_bytes(QStringView line);
