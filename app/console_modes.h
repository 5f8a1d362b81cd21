#pragma once

#include "app/command_line.h"

// The modes that run without a window, display or QApplication: --check,
// --unpack, --pack and --lsp, with their operands. Returns the exit status.
int run_console_mode(const CommandLine &command);

// Prints the help or the version: 0, or 2 when standard output cannot take it.
int print_to_output(const QString &text);
