#pragma once

#include <QtGlobal>

// Flags that the script tools keep in 16-bit integers: True is -1, False is 0.
using vb_integer = qint16;

inline constexpr vb_integer vb_true = -1;
inline constexpr vb_integer vb_false = 0;

constexpr vb_integer to_vb(bool value) { return value ? vb_true : vb_false; }
constexpr bool from_vb(vb_integer value) { return value != vb_false; }
