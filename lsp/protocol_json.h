#pragma once

#include "lsp/script_document.h"

#include <QJsonObject>
#include <QJsonValue>

#include <optional>

// The protocol's Position and Range.
QJsonObject position_json(qsizetype line, qsizetype character);
QJsonObject range_json(qsizetype line, qsizetype start, qsizetype end);

// A Position read from params; nothing when it is not one.
std::optional<TextPosition> position_of(const QJsonValue &value);
