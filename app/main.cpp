/*
 * Parses the arguments, then hands control to the one part that serves the chosen mode and returns
 * its status. The editor's library is loaded only for edit, after the check for a graphical
 * session.
 */
#include "app/cli_messages.h"
#include "app/command_line.h"
#include "app/console.h"
#include "app/console_modes.h"
#include "app/editor_loader.h"
#include "app/graphical_session.h"
#include "app/run_command.h"
#include "common/file_names.h"
#include "common/translation.h"

#include <QFile>
#include <QLocale>
#include <QProcessEnvironment>

namespace {

// Converted by file_names, as console does on output, so that names which are not UTF-8 can be
// printed with their own bytes.
QStringList arguments_of(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(file_names::from_bytes(argv[i]));
    return arguments;
}

} // namespace

int main(int argc, char *argv[])
{
    // The command line speaks its locale's language, the windows set theirs.
    translation::use_language_of(QLocale::system());
    // Read before any window system is reached: --help needs no display.
    const CommandLine command = parse_command_line(arguments_of(argc, argv));
    // The language must be set by now, since parsing has already worded the help and misuse texts.
    // Only usage_error leaves the switch by break, so exit_status gives 2 here.
    switch (command.mode) {
    case CommandLine::Mode::edit:
        if (!graphical_session_reachable(QProcessEnvironment::systemEnvironment())) {
            console::err(cli_messages::needs_a_graphical_session());
            return 2;
        }
        // argc and argv go on unchanged, so that QApplication can pick out its own options.
        return start_editor(argc, argv, command.file());
    case CommandLine::Mode::check:
    case CommandLine::Mode::unpack:
    case CommandLine::Mode::pack:
    case CommandLine::Mode::lsp:
        return run_console_mode(command);
    case CommandLine::Mode::run:
        return run_script(command);
    case CommandLine::Mode::help:
    case CommandLine::Mode::version:
        return print_to_output(command.text);
    case CommandLine::Mode::usage_error:
        console::err(command.text + u'\n');
        break;
    }
    return exit_status(command.mode);
}
