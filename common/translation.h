#pragma once

#include <QLocale>
#include <QString>

// The program's messages are written in English, each where it is worded;
// their Japanese is in translations/pelmomen_ja.ts, built into the program.
// The windows speak Japanese always, the command line its locale's language
// and the language server its client's. The command line runs without an
// application object, so the messages ask the program's translator here
// rather than QCoreApplication::translate; lupdate reads these calls alike.
namespace translation {

// From now on the messages speak the language of locale: Japanese for a
// Japanese locale, English for any other. English until set.
void use_language_of(const QLocale &locale);

// source, of context, in the language in use.
QString translate(const char *context, const char *source, const char *disambiguation = nullptr);

// The same, but a null string where the language in use has no translation
// of source: for texts whose English words are another's (the system's
// reasons, Qt's parser's). lupdate reads these calls as translate's.
QString lookup(const char *context, const char *source, const char *disambiguation = nullptr);

} // namespace translation
