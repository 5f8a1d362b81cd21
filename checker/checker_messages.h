#pragma once

#include "checker/problem.h"
#include "common/language.h"

#include <QLocale>
#include <QString>

#include <functional>

// The checker's message texts, in the messages' language.

// The command line's own messages' language, for those not yet translated.
Language language_of(const QLocale &locale);

// The number a person reads for a 0-based script line: its line in the
// editor, or in the file.
using LineNumbering = std::function<qsizetype(qsizetype line)>;

QString problem_message(const Problem &problem, const LineNumbering &numbering = {});
