/*
 * Gives each label name a small number and recycles it once both its counts, definitions and
 * jumps, are back at zero.
 */
#include "checker/label_table.h"

qint32 LabelTable::number_of(const QString &name)
{
    if (const auto at = numbers_.constFind(name); at != numbers_.cend())
        return *at;
    qint32 label;
    if (free_.isEmpty()) {
        label = static_cast<qint32>(labels_.size());
        labels_.append(Label{});
    } else {
        // A freed slot was cleared when forgotten, so its counts start at zero.
        label = free_.takeLast();
    }
    labels_[label].name = name;
    numbers_.insert(name, label);
    return label;
}

qint32 LabelTable::find(QStringView name) const
{
    // Unlike number_of, a lookup adds nothing.
    return numbers_.value(name.toString(), -1);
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
    // The name is needed to remove the entry, so this comes before the slot is cleared.
    numbers_.remove(entry.name);
    entry = Label{};
    free_.append(label);
}
