#pragma once

#include <QString>

// Standard output and standard error of the command-line modes, in UTF-8.
namespace console {
void out(QStringView text);
void err(QStringView text);
} // namespace console
