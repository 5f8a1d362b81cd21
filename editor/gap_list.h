#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

// A list of plain values with a gap at the place of the last edit: an edit
// there moves nothing, and one elsewhere moves only the values between the
// two places, once. Reading a value costs what it does in a plain array.
// For the one entry a line of a script that is edited where the caret is.
template <class T>
class GapList {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    qsizetype size() const { return static_cast<qsizetype>(data_.size()) - gap_; }
    const T &operator[](qsizetype i) const { return data_[static_cast<size_t>(i < gap_start_ ? i : i + gap_)]; }

    // The values, with no gap yet: as many bytes as they need.
    void assign(std::vector<T> values)
    {
        data_ = std::move(values);
        gap_start_ = static_cast<qsizetype>(data_.size());
        gap_ = 0;
    }
    void append(const T &value) { replace(size(), 0, std::span<const T>(&value, 1)); }

    // Replaces `removed` values from `first` by `added`.
    void replace(qsizetype first, qsizetype removed, std::span<const T> added)
    {
        move_gap(first);
        gap_ += removed;
        const auto count = static_cast<qsizetype>(added.size());
        if (gap_ < count)
            widen_gap(count);
        std::copy(added.begin(), added.end(), data_.begin() + gap_start_);
        gap_start_ += count;
        gap_ -= count;
    }

private:
    void move_gap(qsizetype to)
    {
        T *data = data_.data();
        if (to < gap_start_)
            std::memmove(data + to + gap_, data + to, static_cast<size_t>(gap_start_ - to) * sizeof(T));
        else if (to > gap_start_)
            std::memmove(data + gap_start_, data + gap_start_ + gap_, static_cast<size_t>(to - gap_start_) * sizeof(T));
        gap_start_ = to;
    }

    void widen_gap(qsizetype needed)
    {
        // Room for more than this edit, so that widening is rare.
        const qsizetype gap = needed + size() / 8 + 64;
        const qsizetype after = static_cast<qsizetype>(data_.size()) - gap_start_ - gap_;
        data_.resize(static_cast<size_t>(size() + gap));
        T *data = data_.data();
        std::memmove(data + gap_start_ + gap, data + gap_start_ + gap_, static_cast<size_t>(after) * sizeof(T));
        gap_ = gap;
    }

    std::vector<T> data_; // the values before the gap, the gap, the values after it
    qsizetype gap_start_ = 0;
    qsizetype gap_ = 0;
};
