#pragma once

#include <QLocale>

class QCoreApplication;

// The program's language: its windows and messages are Japanese, and Qt's own
// dialog buttons and texts must match them whatever the desktop's locale.
QLocale program_locale();

// Installs Qt's own translations for locale, so that the dialogs' buttons
// speak that language. False when none is installed for it.
bool install_qt_translations(QCoreApplication &app, const QLocale &locale);
