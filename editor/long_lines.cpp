/*
 * Walks a text from line feed to line feed and stops at the first line over the limit.
 */
#include "editor/long_lines.h"

bool has_long_line(QStringView text)
{
    qsizetype start = 0;
    // A rest within the limit cannot hold a longer line, so it is not searched.
    while (start + long_line_length < text.size()) {
        const qsizetype end = text.indexOf(u'\n', start);
        if (end < 0 || end - start > long_line_length)
            return true;
        start = end + 1;
    }
    return false;
}
