#pragma once

#include "checker/checker_messages.h"
#include "run/run_event.h"
#include "run/run_program.h"

#include <QString>

// The texts of a run, in Japanese or in English.
namespace run_messages {

// What a step did, as the window lists it.
QString step_text(const RunEvent &event, const RunProgram &program, Language language);
// The same, led by the script's name and the line's number as the checker
// leads its problems: "menu.TXT:5: R: waiting up to 60 s for "login:"".
QString step_line(const RunEvent &event, const RunProgram &program, Language language);

QString handed_over(Language language);
QString handed_back(Language language);
QString cannot_start(Language language, const QString &command, const QString &reason);
QString cannot_write_log(Language language, const QString &path, const QString &reason);
QString cannot_read_recording(Language language, const QString &path, const QString &reason);
QString not_a_recording(Language language, const QString &path, qsizetype line);
QString errors_stop_the_run(Language language);

} // namespace run_messages
