#pragma once

#include <QString>

// Where a composed command line goes into the script: always on a line of its
// own, changing no other line. Positions are in characters of the text.
struct CaretPlace {
    qsizetype selection_start = 0;
    qsizetype selection_end = 0;  // equal to selection_start when nothing is selected
    qsizetype line_start = 0;     // of the line holding selection_start
    qsizetype line_end = 0;       // where that line's text ends, before its break
    bool last_line = false;       // no line break follows that line
};

struct LineInsertion {
    qsizetype from = 0; // what is replaced: nothing when from == to
    qsizetype to = 0;
    QString text;       // what goes in; the caret stands after it
};

// At the start of a line, or over a selection there, the line and its break
// go in where the caret stands. With text before the caret on its line, the
// line goes in below that line; a selection is replaced, the line then put
// after a line break of its own.
LineInsertion place_composed_line(const QString &line, const CaretPlace &caret);
