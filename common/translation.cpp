#include "common/translation.h"

#include <QTranslator>

#include <atomic>

using namespace Qt::StringLiterals;

namespace {

const QTranslator *japanese()
{
    static const QTranslator *const translator = [] {
        auto *loaded = new QTranslator;
        // Built into the program: a translation that cannot load is a broken build.
        if (!loaded->load(u":/i18n/pelmomen_ja.qm"_s))
            qFatal("The Japanese translation is not built into the program");
        return loaded;
    }();
    return translator;
}

// Set by the main thread; read by the recovery copies' worker thread too.
std::atomic<const QTranslator *> in_use{nullptr};

} // namespace

namespace translation {

void use_language_of(const QLocale &locale)
{
    in_use = locale.language() == QLocale::Japanese ? japanese() : nullptr;
}

QString lookup(const char *context, const char *source, const char *disambiguation)
{
    const QTranslator *translator = in_use;
    return translator != nullptr ? translator->translate(context, source, disambiguation) : QString();
}

QString translate(const char *context, const char *source, const char *disambiguation)
{
    const QString translated = lookup(context, source, disambiguation);
    return translated.isNull() ? QString::fromUtf8(source) : translated;
}

} // namespace translation
