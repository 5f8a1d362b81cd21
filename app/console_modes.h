#pragma once

#include "app/command_line.h"

// The modes that run without a window, display or QApplication: --check,
// --unpack and --pack, with their operands. Returns the exit status.
int run_console_mode(const CommandLine &command);
