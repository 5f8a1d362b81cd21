#include "editor/composed_line_place.h"

LineInsertion place_composed_line(const QString &line, const CaretPlace &caret)
{
    const QString own_line = line + u'\n';
    const bool text_before = caret.selection_start > caret.line_start;
    if (!text_before)
        return {caret.selection_start, caret.selection_end, own_line};
    if (caret.selection_end > caret.selection_start)
        return {caret.selection_start, caret.selection_end, u'\n' + own_line};
    // Below the caret's line: the next line's start, or after the last line's
    // text with a break before the composed line.
    if (caret.last_line)
        return {caret.line_end, caret.line_end, u'\n' + own_line};
    const qsizetype next_line = caret.line_end + 1;
    return {next_line, next_line, own_line};
}
