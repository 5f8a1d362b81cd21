#pragma once

#include <QString>
#include <QStringView>

#include <optional>

class PlatformDialogs;

// The highest control code that a script can hold.
inline constexpr double control_code_max = 255;

// The value of the number an answer begins with: blanks anywhere are skipped,
// then an optional sign, digits with a decimal fraction and an exponent.
// An answer that does not begin with a number has the value 0.
double control_code_value(QStringView answer);

// Asks for a control code until one of at most 255 is entered; the text to
// insert ("\" and the answer as entered), or nothing when the user gave none.
std::optional<QString> ask_control_code(PlatformDialogs &dialogs);
