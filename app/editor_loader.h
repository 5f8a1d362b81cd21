#pragma once

#include <QString>

// Loads the editor's library from where it is installed beside the program
// and starts the editor window (see editor_library.h). A library that cannot
// be loaded is said on standard error, with exit status 2.
int start_editor(int argc, char *argv[], const QString &file);
