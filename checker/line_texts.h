#pragma once

#include "checker/line_parser.h"

#include <QList>
#include <QStringView>

#include <algorithm>

// The limits that the composer's help lines tell the user.
inline constexpr qsizetype max_jump_targets = 10;
inline constexpr qsizetype max_name_bytes = 36; // 18 full-width characters
inline constexpr int max_seconds = 255;
inline constexpr int max_control_code = 255;

// Where c first stands in line from `from` on, or -1, as QStringView::indexOf
// finds it. A script's lines are short, and most of them are looked through
// a few characters at a time: those are walked here, where a call of Qt's
// search would cost more than the walk; a long rest goes to it.
inline qsizetype index_of(QStringView line, char16_t c, qsizetype from)
{
    const qsizetype walked = std::min<qsizetype>(line.size(), from + 32);
    for (qsizetype i = std::max<qsizetype>(from, 0); i < walked; ++i) {
        if (line[i].unicode() == c)
            return i;
    }
    return walked < line.size() ? line.indexOf(QChar(c), walked) : -1;
}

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
