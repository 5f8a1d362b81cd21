/*
 * Turns line and character numbers into the protocol's JSON positions and ranges, and reads a
 * position back with checking.
 */
#include "lsp/protocol_json.h"

using namespace Qt::StringLiterals;

QJsonObject position_json(qsizetype line, qsizetype character)
{
    return {{u"line"_s, qint64(line)}, {u"character"_s, qint64(character)}};
}

QJsonObject range_json(qsizetype line, qsizetype start, qsizetype end)
{
    return {{u"start"_s, position_json(line, start)}, {u"end"_s, position_json(line, end)}};
}

std::optional<TextPosition> position_of(const QJsonValue &value)
{
    // A value that is no object gives undefined here, which fails isDouble.
    const QJsonValue line = value[u"line"_s];
    const QJsonValue character = value[u"character"_s];
    // uinteger: whole numbers from 0 to 2^31 - 1.
    const auto whole = [](const QJsonValue &number) {
        // The bounds come before the cast, so it gets a number that fits; 3.5 casts to 3 and
        // fails.
        return number.isDouble() && number.toDouble() >= 0 && number.toDouble() <= 2147483647.0
            && number.toDouble() == double(qint64(number.toDouble()));
    };
    if (!whole(line) || !whole(character))
        return std::nullopt;
    return TextPosition{qsizetype(line.toInteger()), qsizetype(character.toInteger())};
}
