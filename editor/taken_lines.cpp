#include "editor/taken_lines.h"

void TakenLines::add_file_line(qint32 id, qint64 when)
{
    entries_.append(id);
    when_.append(when);
}

void TakenLines::add_changed_line(const QString &text, int taken_back, qint64 when)
{
    // An empty line never comes back as a file line: nothing to tell apart.
    if (text.isEmpty())
        return;
    entries_.append(-2 - static_cast<qint32>(changed_.size()));
    changed_.append({qHash(text), text.size(), taken_back});
    when_.append(when);
}

void TakenLines::clear()
{
    entries_.clear();
    when_.clear();
    changed_.clear();
    by_text_.clear();
    indexed_ = 0;
}
