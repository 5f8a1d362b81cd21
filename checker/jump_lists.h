#pragma once

#include <QList>

#include <cstddef>

#include <span>

// The labels that lines jump to, by line: one number in the line's own record
// (a label's number, or a list's kept here), so that a long script of jumps
// costs no allocation a line.
class JumpLists {
public:
    static constexpr qint32 none = -1;

    // What a line keeps for these label numbers.
    qint32 add(std::span<const qint32> labels);
    std::span<const qint32> labels(const qint32 &kept) const;
    void release(qint32 kept);

    // Once most of the room is released, the lists are packed anew and each
    // line's number rewritten: for_each_kept(f) calls f on every line's number.
    template <class ForEachKept>
    void pack_if_sparse(ForEachKept for_each_kept)
    {
        if (released_ < 4096 || released_ * 2 < lists_.size())
            return;
        QList<qint32> packed;
        packed.reserve(lists_.size() - released_);
        for_each_kept([&](qint32 &kept) {
            if (kept >= none)
                return;
            const std::span<const qint32> list = labels(kept);
            kept = handle_at(packed.size());
            packed.append(qint32(list.size()));
            for (qint32 label : list)
                packed.append(label);
        });
        lists_ = std::move(packed);
        released_ = 0;
    }

private:
    // A single label is its own number; a list is at -2 - its place.
    static qint32 handle_at(qsizetype place) { return qint32(-2 - place); }

    QList<qint32> lists_; // each list: its length, then its labels
    qsizetype released_ = 0;
};
