#pragma once

#include <QStringView>

// How a column of a line is counted in what --check prints.
enum class ColumnUnit {
    display, // terminal cells: a full-width character two, a combining mark none, a tab to the next multiple of 8
    character, // characters: a surrogate pair is one
    byte,      // bytes of the line in UTF-8, the text an editor holds once it has decoded the file
};

inline constexpr int tab_stop = 8;

// The cells a character takes on a terminal, as compilers count them for
// their columns: 2 for East Asian wide and full-width characters, 0 for
// combining marks and format characters, 1 otherwise (a tab aside).
int display_width(char32_t character);

// The 1-based column of position, a UTF-16 index into text, in unit.
qsizetype column_in(QStringView text, qsizetype position, ColumnUnit unit);
