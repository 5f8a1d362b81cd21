#pragma once

#include <QString>

// The program's name as the desktop knows it. No display name is set: Qt would
// append one to every window title ("... Ver1.0 — PELMOMEN"), and the windows'
// titles must read exactly as they are set.
void set_application_identity();

// The version, as the build gives it ("1.0").
QString program_version();
