#pragma once

#include <QString>

// Whether a line of the program's error output, as QT_MESSAGE_PATTERN
// "%{type}: ..." writes it, is a Qt warning or worse that is ours to mend:
// a line of Qt's own noise on this desktop is not.
bool is_qt_warning(const QString &line);
