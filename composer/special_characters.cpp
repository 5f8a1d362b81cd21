/*
 * Supplies the text each special-character button inserts, and rewrites real line breaks with the
 * same escape as button 0, so a pasted break and one from the button read alike in the script.
 */
#include "composer/special_characters.h"

#include "composer/control_code.h"

using namespace Qt::StringLiterals;

namespace special_characters {

namespace {
const QString line_break_escape = u"\\n"_s;
}

QString text_for(int index, PlatformDialogs &dialogs)
{
    switch (index) {
    case 0: return line_break_escape; // 改行, line break
    case 1: return u"\\r"_s;  // 0Dh
    case 2: return u"\\m"_s;  // 0AH: the script's own letter for line feed
    case control_code_index: return ask_control_code(dialogs).value_or(QString());
    case 4: return u"\\\\"_s; // the backslash itself
    default: return {};
    }
}

QString escape_line_breaks(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            result += line_break_escape;
            // CR LF counts as one break: the line feed is skipped here, so the pair gives one
            // escape and not two.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace special_characters
