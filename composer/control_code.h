#pragma once

#include <QString>
#include <QStringView>

#include <optional>

class PlatformDialogs;

// The highest control code that a script can hold.
inline constexpr double control_code_max = 255;

// answer with full-width digits (as a Japanese input method types them) made
// ASCII digits, which is how the script takes them.
QString with_ascii_digits(QStringView answer);

// The value of the number an answer begins with: blanks anywhere are skipped,
// then an optional sign, digits (full-width ones too) with a decimal fraction
// and an exponent.
// An answer that does not begin with a number has the value 0.
double control_code_value(QStringView answer);

// Asks for a control code until one of at most 255 is entered; the text to
// insert ("\" and the answer as entered, its digits ASCII), or nothing when
// the user gave none.
std::optional<QString> ask_control_code(PlatformDialogs &dialogs);
