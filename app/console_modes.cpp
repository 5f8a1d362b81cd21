/*
 * Runs the modes that need no window and turns their outcome into an exit status. The codec is
 * tested before the mode is looked at, so even --lsp ends with 1 without it.
 */
#include "app/console_modes.h"

#include "app/application_identity.h"
#include "app/check_command.h"
#include "app/cli_messages.h"
#include "app/console.h"
#include "app/pack_commands.h"
#include "common/cp932.h"
#include "lsp/stdio_session.h"

int print_to_output(const QString &text)
{
    return console::out_or_report(text) ? 0 : 2;
}

int run_console_mode(const CommandLine &command)
{
    if (!cp932::available()) {
        console::err(cli_messages::no_codec());
        return 1; // as the window does: the system, not the command, is at fault
    }
    const QStringList &files = command.operands;
    // The operand counts were settled by parse_command_line; value() would give an empty name for
    // a missing one. Modes not served here end with 2.
    switch (command.mode) {
    case CommandLine::Mode::check: return check_files(files, command.column_unit);
    case CommandLine::Mode::unpack: return unpack_file(files.value(0));
    case CommandLine::Mode::pack: return pack_file(files.value(0), files.value(1));
    case CommandLine::Mode::lsp: return serve_language_server(0, 1, program_version());
    default: return 2;
    }
}
