#pragma once

#include "run/run_event.h"
#include "run/run_program.h"
#include "run/script_run.h"

#include <QString>

// The texts of a run, in the messages' language.
namespace run_messages {

// What a step did, as the window lists it.
QString step_text(const RunEvent &event, const RunProgram &program);
// The same, led by the script's name and the line's number as the checker
// leads its problems: "menu.TXT:5: R: waiting up to 60 s for "login:"".
QString step_line(const RunEvent &event, const RunProgram &program);
// Of steps left out of a stretch that neither waited, sent nor received (ShownSteps).
QString left_out(qsizetype count);
// The same, led as step_line leads the last of them.
QString left_out_line(qsizetype count, const RunEvent &last, const RunProgram &program);

// How a run ended, as the window's status line says it; empty while it runs.
QString outcome(ScriptRun::Outcome outcome);
// E: was reached as the host ended the connection: there is nothing to hand over.
QString procedure_ended_without_host();
// The host ended the connection after E: had handed the session over.
QString host_ended_after_procedure();

// One sentence each, for the window's status line as they stand and for the
// command line through told().
QString hung_up();
QString cannot_start(const QString &command, const QString &reason);
QString errors_stop_the_run();

// A sentence as a line of the command line's standard error, led by the
// program's name as its other messages that name no file and line are.
QString told(const QString &sentence);

// The command line's own, each a line led as told() leads it, or by the
// file and line it is about.
QString handed_over();
QString cannot_write_log(const QString &path, const QString &reason);
QString cannot_read_recording(const QString &path, const QString &reason);
QString log_is_the_script(const QString &path);
QString log_is_the_recording(const QString &path);
QString not_a_recording(const QString &path, qsizetype line);

} // namespace run_messages
