#include "checker/label_table.h"

#include <algorithm>

qint32 LabelTable::number_of(const QString &name)
{
    if (const auto at = numbers_.constFind(name); at != numbers_.cend())
        return *at;
    qint32 label;
    if (free_.isEmpty()) {
        label = static_cast<qint32>(labels_.size());
        labels_.append(Label{});
    } else {
        label = free_.takeLast();
    }
    labels_[label].name = name;
    numbers_.insert(name, label);
    return label;
}

qint32 LabelTable::find(QStringView name) const
{
    return numbers_.value(name.toString(), -1);
}

void LabelTable::define(qint32 label, qsizetype line)
{
    QList<qsizetype> &lines = labels_[label].definitions;
    lines.insert(std::lower_bound(lines.begin(), lines.end(), line) - lines.begin(), line);
}

void LabelTable::undefine(qint32 label, qsizetype line)
{
    QList<qsizetype> &lines = labels_[label].definitions;
    const auto at = std::lower_bound(lines.begin(), lines.end(), line);
    if (at != lines.end() && *at == line)
        lines.erase(at);
    forget_if_unused(label);
}

void LabelTable::remove_jump(qint32 label)
{
    --labels_[label].jumps;
    forget_if_unused(label);
}

void LabelTable::forget_if_unused(qint32 label)
{
    Label &entry = labels_[label];
    if (!entry.definitions.isEmpty() || entry.jumps > 0)
        return;
    numbers_.remove(entry.name);
    entry = Label{};
    free_.append(label);
}

void LabelTable::shift_lines(qsizetype from, qsizetype delta)
{
    if (delta == 0)
        return;
    for (Label &label : labels_) {
        for (qsizetype &line : label.definitions) {
            if (line >= from)
                line += delta;
        }
    }
}
