/*
 * Packs a line's jump labels into one number: -1 for none, the label itself for one, and a place
 * in the shared list for more.
 */
#include "checker/jump_lists.h"

qint32 JumpLists::add(std::span<const qint32> labels)
{
    if (labels.empty())
        return none;
    if (labels.size() == 1)
        return labels.front();
    const qint32 kept = handle_at(lists_.size());
    lists_.append(qint32(labels.size()));
    for (qint32 label : labels)
        lists_.append(label);
    return kept;
}

std::span<const qint32> JumpLists::labels(const qint32 &kept) const
{
    if (kept == none)
        return {};
    // The span points at the caller's own number, which must outlive it.
    if (kept >= 0)
        return {&kept, 1};
    // Undoes handle_at: a list at place 5 is kept as -7, and -2 + 7 is 5 again.
    const qsizetype place = -2 - qsizetype(kept);
    return {lists_.constData() + place + 1, std::size_t(lists_[place])};
}

void JumpLists::release(qint32 kept)
{
    // Only counts the room, length entry included; pack_if_sparse reclaims it.
    if (kept < none)
        released_ += lists_[-2 - qsizetype(kept)] + 1;
}
