#pragma once

#include "checker/jump_lists.h"

#include <QtGlobal>

// One line as the checker keeps it, in eight bytes whatever its length.
struct CheckedLine {
    static constexpr quint32 label_bits = (1u << 29) - 1;
    static constexpr quint32 non_empty = 1u << 29;
    static constexpr quint32 name = 1u << 30;         // a "#" line
    static constexpr quint32 own_problems = 1u << 31; // problems of the line by itself

    quint32 bits = 0; // the number of the label it defines plus one (0: none), then the flags above
    qint32 jumps = JumpLists::none;

    qint32 label() const { return static_cast<qint32>(bits & label_bits) - 1; }
    bool is(quint32 flag) const { return (bits & flag) != 0; }
};
static_assert(sizeof(CheckedLine) == 8);
Q_DECLARE_TYPEINFO(CheckedLine, Q_PRIMITIVE_TYPE);
