#pragma once

#include "checker/problem.h"

#include <QString>

#include <functional>

// The checker's message texts, in the messages' language.

// The number a person reads for a 0-based script line: its line in the
// editor, or in the file.
using LineNumbering = std::function<qsizetype(qsizetype line)>;

QString problem_message(const Problem &problem, const LineNumbering &numbering = {});
