#pragma once

#include <QString>

// The editor's windows are built into a library of their own, which the
// program loads only when a window is to be shown: the modes without one never
// load Qt's widget, GUI and X libraries, whose binding was most of what an
// empty --check cost.
namespace editor_library {

// What the library exports under start_name: starts the editor window and runs
// it until it closes; file, when not empty, is opened as the Open button opens
// a file. Returns the exit status.
using Start = int(int argc, char *argv[], const QString &file);
inline constexpr char start_name[] = "pelmomen_start_editor";

} // namespace editor_library
