#pragma once

#include "run/run_event.h"
#include "run/run_program.h"

#include <QString>

// The texts of a run, in the messages' language.
namespace run_messages {

// What a step did, as the window lists it.
QString step_text(const RunEvent &event, const RunProgram &program);
// The same, led by the script's name and the line's number as the checker
// leads its problems: "menu.TXT:5: R: waiting up to 60 s for "login:"".
QString step_line(const RunEvent &event, const RunProgram &program);

QString handed_over();
QString handed_back();
QString cannot_start(const QString &command, const QString &reason);
QString cannot_write_log(const QString &path, const QString &reason);
QString cannot_read_recording(const QString &path, const QString &reason);
QString not_a_recording(const QString &path, qsizetype line);
QString errors_stop_the_run();

} // namespace run_messages
