#pragma once

#include <QProcessEnvironment>

// Whether the windows have somewhere to appear: an X display or a Wayland
// compositor named in the environment, or a Qt platform that needs neither
// (offscreen, vnc). Without one, Qt aborts at the first window.
bool graphical_session_reachable(const QProcessEnvironment &environment);
