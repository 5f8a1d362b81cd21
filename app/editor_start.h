#pragma once

#include <QString>

// Starts the editor window and runs it until it closes; file, when not empty,
// is opened as the Open button opens a file. Returns the exit status.
int start_editor(int argc, char *argv[], const QString &file);
