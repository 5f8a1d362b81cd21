#include "composer/special_characters.h"

#include "composer/control_code.h"

using namespace Qt::StringLiterals;

namespace special_characters {

QString text_for(int index, PlatformDialogs &dialogs)
{
    switch (index) {
    case 0: return u"\\n"_s;  // 改行, line break
    case 1: return u"\\r"_s;  // 0Dh
    case 2: return u"\\m"_s;  // 0AH: the script's own letter for line feed
    case control_code_index: return ask_control_code(dialogs).value_or(QString());
    case 4: return u"\\\\"_s; // the backslash itself
    default: return {};
    }
}

} // namespace special_characters
