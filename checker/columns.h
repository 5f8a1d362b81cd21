#pragma once

#include "common/column_unit.h"

#include <QStringView>

inline constexpr int tab_stop = 8;

// The cells a character takes on a terminal, as compilers count them for
// their columns: 2 for East Asian wide and full-width characters, 0 for
// combining marks and format characters, 1 otherwise (a tab aside).
int display_width(char32_t character);

// The 1-based column of position, a UTF-16 index into text, in unit.
qsizetype column_in(QStringView text, qsizetype position, ColumnUnit unit);
