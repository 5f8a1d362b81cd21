#pragma once

#include <QLocale>

class QCoreApplication;

// Installs Qt's own translations for locale, so that the dialogs' buttons
// speak the user's language. False when none is installed for it.
bool install_qt_translations(QCoreApplication &app, const QLocale &locale);
