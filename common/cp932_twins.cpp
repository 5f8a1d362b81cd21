#include "common/cp932_twins.h"

namespace cp932 {

char16_t twin_of(char16_t c)
{
    switch (c) {
    case u'\u301C': return u'\uFF5E'; // 〜 -> ～
    case u'\u2212': return u'\uFF0D'; // − -> －
    case u'\u2016': return u'\u2225'; // ‖ -> ∥
    case u'\u00A2': return u'\uFFE0'; // ¢ -> ￠
    case u'\u00A3': return u'\uFFE1'; // £ -> ￡
    case u'\u00AC': return u'\uFFE2'; // ¬ -> ￢
    // 5C, the yen sign of Japanese fonts and the script's escape character.
    case u'\u00A5': return u'\\'; // ¥ -> 5C
    case u'\u2014': return u'\u2015'; // — -> ―
    case u'\u00A0': return u' ';      // no-break space, left over from a paste
    default: return 0;
    }
}

QString replace_twins(QString text)
{
    for (QChar &c : text) {
        if (const char16_t twin = twin_of(c.unicode()))
            c = QChar(twin);
    }
    return text;
}

} // namespace cp932
