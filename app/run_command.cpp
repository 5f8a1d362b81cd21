/*
 * Takes a script from the command line to a run in the terminal. Codec, reading and checking come
 * first, each ending the command with its own message and status; only then are the checked texts
 * and the options gathered into a TerminalRun, whose result is the exit status.
 */
#include "app/run_command.h"

#include "app/check_command.h"
#include "app/cli_messages.h"
#include "app/console.h"
#include "app/script_input.h"
#include "checker/file_checker.h"
#include "common/cp932.h"
#include "run/run_messages.h"
#include "run/terminal_run.h"

#include <algorithm>

int run_script(const CommandLine &command)
{
    if (!cp932::available()) {
        console::err(cli_messages::no_codec());
        return 1;
    }
    const QString path = command.operands.value(0);
    const ReadOutcome read = script_input::read_script(path);
    if (!read.ok) {
        console::err(cli_messages::cannot_read(path, cli_messages::reason_of(read.failure)));
        return 2;
    }
    const FileCheck check = check_script_file(read.script.source);
    // Warnings alone neither stop the run nor get printed here.
    if (std::any_of(check.problems.begin(), check.problems.end(),
                    [](const Problem &problem) { return problem.severity() == Severity::error; })) {
        console::err(problem_lines(path, check) + run_messages::told(run_messages::errors_stop_the_run()));
        return 1;
    }

    // Sorting puts the texts in file order, and the one loop keeps texts and numbers in step: keys
    // 7 and 2 give the numbers 3 and 8.
    QList<qsizetype> file_lines = check.texts.keys();
    std::sort(file_lines.begin(), file_lines.end());
    QStringList texts;
    QList<qsizetype> numbers;
    for (const qsizetype line : file_lines) {
        texts.append(check.texts.value(line));
        numbers.append(line + 1);
    }
    TerminalRun run;
    run.options.encoding = command.run.encoding == u"utf-8" ? RunEncoding::utf8 : RunEncoding::cp932;
    // Any other value, an empty one included, means cr, as it means cp932 above.
    run.options.newline = command.run.newline == u"lf" ? RunNewline::lf : command.run.newline == u"crlf" ? RunNewline::crlf : RunNewline::cr;
    run.program = make_run_program(script_input::shown_name(path), texts, numbers, run.options);
    // Operand 0 is the script; the rest are the host's command.
    run.command = command.operands.mid(1);
    run.log_path = command.run.log;
    run.replay_path = command.run.replay;
    if (!script_input::is_standard_stream(path))
        run.script_path = path;
    return run_in_terminal(run);
}
