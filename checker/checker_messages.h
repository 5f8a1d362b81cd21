#pragma once

#include "checker/problem.h"
#include "common/language.h"

#include <QLocale>
#include <QString>

#include <functional>

// The checker's message texts, in Japanese or in English.

Language language_of(const QLocale &locale);

// The number a person reads for a 0-based script line: its line in the
// editor, or in the file.
using LineNumbering = std::function<qsizetype(qsizetype line)>;

QString problem_message(const Problem &problem, Language language, const LineNumbering &numbering = {});
