#pragma once

#include "common/translation.h"

#include <QLocale>

// The messages in Japanese, as the windows and a Japanese locale have them.
inline void speak_japanese()
{
    translation::use_language_of(QLocale(QLocale::Japanese, QLocale::Japan));
}

// The messages in the English they are written in, as in the C locale.
inline void speak_english()
{
    translation::use_language_of(QLocale::c());
}

// What make returns with the messages in Japanese; English again after it.
template <typename Make>
auto in_japanese(Make make)
{
    speak_japanese();
    auto made = make();
    speak_english();
    return made;
}
