/*
 * Turns checker problems into the protocol's JSON diagnostics in the order given, fitting each
 * marked range to the line as the document now holds it.
 */
#include "lsp/diagnostics.h"

#include "lsp/protocol_json.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

QJsonArray diagnostics_of(const QList<Problem> &problems, const ScriptDocument &document)
{
    QJsonArray out;
    for (const Problem &problem : problems) {
        // A file's problems may name a line the client has since taken out.
        if (problem.line < 0 || problem.line >= document.line_count())
            continue;
        const qsizetype size = document.line(problem.line).size();
        qsizetype position = std::min(problem.position, size);
        // With 10 units in the line, position 8 and length 5 become 8 and 2, so the range ends at
        // 10.
        qsizetype length = std::min(problem.length, size - position);
        // Tested after the clamping, so a mark wholly past the line's end widens too; other codes
        // keep their empty range.
        if (length == 0 && (problem.code == ProblemCode::checksum || problem.code == ProblemCode::markers)) {
            position = 0;
            length = size;
        }
        out.append(QJsonObject{
            {u"range"_s, range_json(problem.line, position, position + length)},
            {u"severity"_s, problem.severity() == Severity::error ? 1 : 2},
            {u"code"_s, code_name(problem.code).toString()},
            {u"source"_s, u"pelmomen"_s},
            {u"message"_s, problem_message(problem)},
        });
    }
    return out;
}
