#pragma once

#include "script/script_reader.h"

#include <QString>

// The files of the command-line modes, where "-" stands for standard input
// (and, as --pack's OUT, for standard output).
namespace script_input {

bool is_standard_stream(const QString &name);

// How messages and --check's lines name the file: "<stdin>" for "-".
QString shown_name(const QString &name);

// The script file's bytes and lines, as read_script_file() gives them.
ReadOutcome read_script(const QString &name);

// The file's bytes alone, in script.source, as read_script_bytes() gives them.
ReadOutcome read_source(const QString &name);

} // namespace script_input
