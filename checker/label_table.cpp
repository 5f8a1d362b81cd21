#include "checker/label_table.h"

#include <algorithm>

// A label is a few characters: hashed here in a few instructions each, and
// mixed at the end so that the table's low bits see all of them.
quint32 LabelTable::hash_of(QStringView name)
{
    quint32 hash = 2166136261u;
    for (QChar c : name)
        hash = (hash ^ c.unicode()) * 16777619u;
    hash ^= hash >> 16;
    hash *= 0x85EBCA6Bu;
    hash ^= hash >> 13;
    return hash;
}

qsizetype LabelTable::slot_of(QStringView name, quint32 hash) const
{
    const qsizetype mask = static_cast<qsizetype>(slots_.size()) - 1;
    for (qsizetype at = hash & mask;; at = (at + 1) & mask) {
        const Slot &slot = slots_[static_cast<size_t>(at)];
        if (slot.label < 0 || (slot.hash == hash && name_of(labels_[slot.label]) == name))
            return at;
    }
}

void LabelTable::grow()
{
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<size_t>(64, old.size() * 2), Slot{});
    const size_t mask = slots_.size() - 1;
    for (const Slot &slot : old) {
        if (slot.label < 0)
            continue;
        size_t at = slot.hash & mask;
        while (slots_[at].label >= 0)
            at = (at + 1) & mask;
        slots_[at] = slot;
    }
}

qint32 LabelTable::number_of(QStringView name)
{
    if (2 * (used_ + 1) > static_cast<qsizetype>(slots_.size()))
        grow();
    const quint32 hash = hash_of(name);
    Slot &slot = slots_[static_cast<size_t>(slot_of(name, hash))];
    if (slot.label >= 0)
        return slot.label;
    qint32 label;
    if (free_.isEmpty()) {
        label = static_cast<qint32>(labels_.size());
        labels_.append(Label{});
    } else {
        label = free_.takeLast();
    }
    labels_[label] = Label{quint32(names_.size()), quint32(name.size())};
    names_.append(name);
    slot = {hash, label};
    ++used_;
    return label;
}

qint32 LabelTable::find(QStringView name) const
{
    if (slots_.empty())
        return -1;
    return slots_[static_cast<size_t>(slot_of(name, hash_of(name)))].label;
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

// Empties the slot and moves back the names after it that would no longer
// be found past the gap, so that no marker of a removed name is needed.
void LabelTable::erase_slot(qsizetype slot)
{
    const qsizetype mask = static_cast<qsizetype>(slots_.size()) - 1;
    qsizetype gap = slot;
    for (qsizetype at = (gap + 1) & mask; slots_[static_cast<size_t>(at)].label >= 0; at = (at + 1) & mask) {
        const qsizetype home = slots_[static_cast<size_t>(at)].hash & mask;
        // Whether home lies cyclically in (gap, at]: then the name stays.
        const bool stays = gap <= at ? (gap < home && home <= at) : (gap < home || home <= at);
        if (stays)
            continue;
        slots_[static_cast<size_t>(gap)] = slots_[static_cast<size_t>(at)];
        gap = at;
    }
    slots_[static_cast<size_t>(gap)] = Slot{};
    --used_;
}

void LabelTable::forget_if_unused(qint32 label)
{
    Label &entry = labels_[label];
    if (entry.definitions > 0 || entry.jumps > 0)
        return;
    const QStringView name = name_of(entry);
    erase_slot(slot_of(name, hash_of(name)));
    forgotten_characters_ += entry.name_length;
    entry = Label{};
    free_.append(label);
    if (forgotten_characters_ > 4096 && 2 * forgotten_characters_ > names_.size())
        pack_names();
}

// Edits that rename labels again and again would otherwise grow the names
// without end: once most of them are no label's, the rest are copied close.
void LabelTable::pack_names()
{
    QString packed;
    packed.reserve(names_.size() - forgotten_characters_);
    for (Label &label : labels_) {
        const QStringView name = name_of(label);
        label.name_at = quint32(packed.size());
        packed.append(name);
    }
    names_ = std::move(packed);
    forgotten_characters_ = 0;
}
