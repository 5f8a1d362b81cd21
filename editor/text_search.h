#pragma once

#include <QStringView>

enum class SearchDirection { next, previous };

// Where needle stands next in text, letters matched regardless of case:
// the first match at or after from, or for previous the last one that starts
// before from; past the text's end (or its start) the search goes on from
// the other end. -1 when needle is empty or nowhere in text.
qsizetype find_in_text(QStringView text, QStringView needle, qsizetype from, SearchDirection direction);
