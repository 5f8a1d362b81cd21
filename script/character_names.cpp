#include "script/character_names.h"

#include "common/cp932.h"
#include "common/translation.h"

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
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

// The character that starts at text[at], named; at moves past it.
QString name_at(QStringView text, qsizetype &at)
{
    if (const int byte = cp932::carried_byte(text, at); byte >= 0) {
        // A byte as read, which the character typed after it would pair with.
        const QString value = u"%1"_s.arg(byte, 2, 16, QLatin1Char('0')).toUpper();
        return translation::translate("character_names", "byte %1 (it pairs with the character after it)").arg(value);
    }
    const bool pair = text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
    const char32_t code = pair ? QChar::surrogateToUcs4(text[at], text[at + 1]) : text[at].unicode();
    at += pair ? 1 : 0;
    QString name = u"U+%1"_s.arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
    if (!is_invisible(code)) {
        const QString shown = QString::fromUcs4(&code, 1);
        //: A character that can be seen (%1) and its code point (%2).
        name = translation::translate("character_names", "\"%1\" %2").arg(shown, name);
    }
    return name;
}

QString joined(const QStringList &names)
{
    return names.join(translation::translate("character_names", ", "));
}

} // namespace

namespace character_names {

QString of(QStringView text)
{
    QStringList named;
    for (qsizetype at = 0; at < text.size(); ++at)
        named.append(name_at(text, at));
    return joined(named);
}

QString of_line(const UnstorableLine &line)
{
    QStringList named;
    qsizetype i = 0;
    const QString &characters = line.characters;
    for (qsizetype at = 0; at < characters.size(); ++at) {
        QString name = name_at(characters, at);
        if (i < line.columns.size()) {
            const qsizetype column = line.columns[i] + 1;
            name += translation::translate("character_names", " (character %1)").arg(column);
        }
        named.append(name);
        ++i;
    }
    return joined(named);
}

} // namespace character_names
