/*
 * Fixes the program's locale and loads Qt's texts for a given locale.
 */
#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::StringLiterals;

QLocale program_locale()
{
    return QLocale(QLocale::Japanese, QLocale::Japan);
}

bool install_qt_translations(QCoreApplication &app, const QLocale &locale)
{
    // app is the parent and deletes the translator at its own end; one that fails to load is
    // deleted at once.
    auto *translator = new QTranslator(&app);
    if (!translator->load(locale, u"qtbase"_s, u"_"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
