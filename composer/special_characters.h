#pragma once

#include <QString>

class PlatformDialogs;

// The escape texts of the special-character buttons, by cmd_string index.
namespace special_characters {

inline constexpr int count = 5;
inline constexpr int control_code_index = 3; // asks for the code first

// The text that button `index` puts into the input; empty when the user gave
// no control code. Only the control-code button asks anything.
QString text_for(int index, PlatformDialogs &dialogs);

} // namespace special_characters
