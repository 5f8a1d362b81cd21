#pragma once

#include "script/script_body_builder.h"

#include <QString>
#include <QStringView>

// Characters that cannot be stored, named so that an invisible one can be
// found: each by its code point (U+00A0), shown too where it can be seen.
namespace character_names {

// The characters of text, one after another, joined by the messages' comma.
QString of(QStringView text);

// A line's characters, each with the column where it first stands.
QString of_line(const UnstorableLine &line);

} // namespace character_names
