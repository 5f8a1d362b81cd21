#pragma once

// How a column of a line is counted in what --check prints: the command line
// chooses it, the checker counts by it.
enum class ColumnUnit {
    display, // terminal cells: a full-width character two, a combining mark none, a tab to the next multiple of 8
    character, // characters: a surrogate pair is one
    byte,      // bytes of the line in UTF-8, the text an editor holds once it has decoded the file
};
