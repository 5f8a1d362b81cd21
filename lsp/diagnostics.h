#pragma once

#include "checker/checker_messages.h"
#include "checker/problem.h"
#include "lsp/script_document.h"

#include <QJsonArray>
#include <QList>

// The problems of a document as the protocol's diagnostics: severity, code,
// message in the messages' language, and the range of UTF-16 units marked. A
// problem of the file's frame that marks nothing marks its whole line.
QJsonArray diagnostics_of(const QList<Problem> &problems, const ScriptDocument &document);
