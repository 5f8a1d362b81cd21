#include "checker/label_table.h"

qint32 LabelTable::number_of(QStringView name)
{
    if (const auto at = numbers_.find(name); at != numbers_.end())
        return at->second;
    qint32 label;
    if (free_.isEmpty()) {
        label = static_cast<qint32>(labels_.size());
        labels_.append(Label{});
    } else {
        label = free_.takeLast();
    }
    labels_[label].name = name.toString();
    numbers_.emplace(labels_[label].name, label);
    return label;
}

qint32 LabelTable::find(QStringView name) const
{
    const auto at = numbers_.find(name);
    return at == numbers_.end() ? -1 : at->second;
}

void LabelTable::undefine(qint32 label)
{
    --labels_[label].definitions;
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
    if (entry.definitions > 0 || entry.jumps > 0)
        return;
    numbers_.erase(entry.name);
    entry = Label{};
    free_.append(label);
}
