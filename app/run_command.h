#pragma once

#include "app/command_line.h"

// `pelmomen --run FILE ...`: reads and checks the script (errors stop it, as
// --check prints them, with exit 1), then runs it against the host or the
// recording. The exit status is the run's (see run/terminal_run.h), 2 when
// the file cannot be read.
int run_script(const CommandLine &command);
