#pragma once

#include "common/column_unit.h"

#include <QString>
#include <QStringList>

// What the command line asks the program to do. Decided before any window
// system is touched, so that --help works without a display.
//
// A new mode gets its option in command_line.cpp, a value here and a case in
// main.cpp; its operands arrive in `operands`.
struct CommandLine {
    enum class Mode { edit, help, version, usage_error, check, unpack, pack, run, lsp };

    Mode mode = Mode::edit;
    // The arguments that are not options. For edit: none, or the one file to
    // open; check: the files; unpack: the file; pack: IN and OUT; run: the
    // script, then the host's command and its arguments; lsp: none. The name "-"
    // stands for standard input, and as OUT for standard output.
    QStringList operands;
    // help and version: the text for standard output; usage_error: the one
    // line for standard error.
    QString text;
    // run: the log to write and the recording to play (empty: none), what
    // "\n" sends (cr, lf, crlf) and the host's encoding (cp932, utf-8).
    struct Run {
        QString log, replay, newline, encoding;
    } run = {};
    // check: how the columns it prints count.
    ColumnUnit column_unit = ColumnUnit::display;

    // The file to open at start, empty for none.
    QString file() const { return operands.isEmpty() ? QString() : operands.constFirst(); }
};

// arguments as the program got them, its own name first; the help and the
// misuse messages are in the messages' language.
CommandLine parse_command_line(const QStringList &arguments);

// 0 for edit, help and version; 2, as for any misuse of a command, for a usage error.
int exit_status(CommandLine::Mode mode);
