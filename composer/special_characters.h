#pragma once

#include <QString>

class PlatformDialogs;

// The escape texts of the special-character buttons, by cmd_string index.
namespace special_characters {

inline constexpr int control_code_index = 3; // asks for the code first

// The text that button `index` puts into the input; empty when the user gave
// no control code. Only the control-code button asks anything.
QString text_for(int index, PlatformDialogs &dialogs);

// The text with every line break in it (CR LF, CR, LF, U+2028, U+2029) written
// as the line-break escape "\n": a one-line box must never split the script line.
QString escape_line_breaks(QStringView text);

} // namespace special_characters
