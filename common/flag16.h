#pragma once

#include <QtGlobal>

// A flag stored as a 16-bit integer, True as -1 and False as 0: the form of
// saved_flag, single_step_flag and enable_tokusyu's argument.
using flag16 = qint16;

inline constexpr flag16 flag16_true = -1;
inline constexpr flag16 flag16_false = 0;

constexpr flag16 to_flag16(bool value) { return value ? flag16_true : flag16_false; }
constexpr bool is_set(flag16 flag) { return flag != flag16_false; }
