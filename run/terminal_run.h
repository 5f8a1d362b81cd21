#pragma once

#include "run/run_options.h"
#include "run/run_program.h"

#include <QString>
#include <QStringList>

// `pelmomen --run FILE [--log F] [--replay F] -- COMMAND...` once the script
// has passed the checker: what the host sends goes to standard output, each
// step to standard error, and at E: the session goes to the user when
// standard input is a terminal (Ctrl+] hangs up).
struct TerminalRun {
    RunProgram program;
    RunOptions options;
    QStringList command;  // the host; empty with replay
    QString log_path;     // empty: no log; with replay, the replay's
    QString replay_path;  // empty: a live host
    QString script_path;  // the script's file; empty when it came from standard input
};

// The exit status: 0 when the script ended (E:, O: or its last line), 1 when
// it was stopped as a loop, 2 when the host, the log or the recording could
// not be opened or the log is the script or the recording, 3 when the host
// ended the connection first, 130 when Ctrl+C or a terminate request stopped it.
int run_in_terminal(const TerminalRun &request);
