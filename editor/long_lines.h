#pragma once

#include <QStringView>

// A line longer than this wraps anywhere in the script box, not at word
// boundaries: laid out at word boundaries, a line without blanks costs the
// square of its length (a 1 MB one took minutes), anywhere only its length.
// bench/bench_long_line.cpp measures both.
inline constexpr qsizetype long_line_length = 16 * 1024;

// Whether the text holds a line, between line feeds, longer than that.
bool has_long_line(QStringView text);
