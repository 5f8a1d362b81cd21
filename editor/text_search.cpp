#include "editor/text_search.h"

#include <algorithm>

qsizetype find_in_text(QStringView text, QStringView needle, qsizetype from, SearchDirection direction)
{
    if (needle.isEmpty() || needle.size() > text.size())
        return -1;
    from = std::clamp<qsizetype>(from, 0, text.size());
    if (direction == SearchDirection::next) {
        const qsizetype found = text.indexOf(needle, from, Qt::CaseInsensitive);
        return found >= 0 ? found : text.indexOf(needle, 0, Qt::CaseInsensitive);
    }
    // lastIndexOf takes -1 for "from the end": a search before the start wraps at once.
    const qsizetype found = from > 0 ? text.lastIndexOf(needle, from - 1, Qt::CaseInsensitive) : -1;
    return found >= 0 ? found : text.lastIndexOf(needle, Qt::CaseInsensitive);
}
