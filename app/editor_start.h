#pragma once

#include <QString>
#include <QtGlobal>

// The editor library's one entry, an editor_library::Start: the program finds
// it by its name (app/editor_loader.cpp).
extern "C" Q_DECL_EXPORT int pelmomen_start_editor(int argc, char *argv[], const QString &file);
