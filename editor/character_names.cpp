/*
 * Spells out characters for a message, so that even ones that cannot be seen are identified by
 * their code. Both public functions walk the text by UTF-16 units and let name_at() build each
 * name and step over the second half of a surrogate pair. The language picks the wording and the
 * separator between names.
 */
#include "editor/character_names.h"

#include "common/cp932.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// A character the fonts draw nothing for: a blank, a control, a format mark.
bool is_invisible(char32_t code)
{
    switch (QChar::category(code)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    // Combining marks count as well: inside the quotes they would be drawn onto the opening quote
    // mark.
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

bool japanese(Language language)
{
    return language == Language::japanese;
}

// The character that starts at text[at], named; at moves past it.
QString name_at(QStringView text, qsizetype &at, Language language)
{
    if (const int byte = cp932::carried_byte(text, at); byte >= 0) {
        // A byte as read, which the character typed after it would pair with.
        const QString value = u"%1"_s.arg(byte, 2, 16, QLatin1Char('0')).toUpper();
        return japanese(language) ? u"バイト %1（後の文字と組になります）"_s.arg(value)
                                  : u"byte %1 (it pairs with the character after it)"_s.arg(value);
    }
    // A surrogate without its partner keeps its own code, which is_invisible() then leaves
    // unquoted.
    const bool pair = text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
    const char32_t code = pair ? QChar::surrogateToUcs4(text[at], text[at + 1]) : text[at].unicode();
    // For a pair, at now stands on the low half; the callers' ++at then leaves it.
    at += pair ? 1 : 0;
    // At least four digits: "A" gives U+0041, the pair D83D DE00 gives U+1F600.
    QString name = u"U+%1"_s.arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
    if (!is_invisible(code)) {
        const QString shown = QString::fromUcs4(&code, 1);
        name = japanese(language) ? u"「%1」%2"_s.arg(shown, name) : u"\"%1\" %2"_s.arg(shown, name);
    }
    return name;
}

QString joined(const QStringList &names, Language language)
{
    return names.join(japanese(language) ? u"、"_s : u", "_s);
}

} // namespace

namespace character_names {

QString of(QStringView text, Language language)
{
    QStringList named;
    for (qsizetype at = 0; at < text.size(); ++at)
        named.append(name_at(text, at, language));
    return joined(named, language);
}

QString of_line(const UnstorableLine &line, Language language)
{
    QStringList named;
    qsizetype i = 0;
    const QString &characters = line.characters;
    for (qsizetype at = 0; at < characters.size(); ++at) {
        QString name = name_at(characters, at, language);
        // columns goes by named character, not by UTF-16 unit, hence the separate i. A stored 4 is
        // shown as 5, and characters beyond the end of columns get no place.
        if (i < line.columns.size()) {
            const qsizetype column = line.columns[i] + 1;
            name += japanese(language) ? u" (%1 文字目)"_s.arg(column) : u" (character %1)"_s.arg(column);
        }
        named.append(name);
        ++i;
    }
    return joined(named, language);
}

} // namespace character_names
