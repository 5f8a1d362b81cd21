/*
 * Parses each script line once and makes the program a run works from. The first pass cuts out
 * strings, seconds and jumps and notes where labels are defined; the second fills in the jumps.
 * Two passes are needed because a jump may name a label further down.
 */
#include "run/run_program.h"

#include "checker/line_parser.h"
#include "run/run_bytes.h"

#include <QHash>

namespace {

QString slice(QStringView line, LineSpan span)
{
    return line.sliced(span.position, span.length).toString();
}

} // namespace

RunProgram make_run_program(const QString &name, const QStringList &texts, const QList<qsizetype> &numbers,
                            const RunOptions &options)
{
    RunProgram program;
    program.name = name;
    program.lines.reserve(texts.size());
    QHash<QString, qsizetype> first_definitions;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QStringView text(texts[i]);
        ParsedLine parsed = parse_line(text);
        RunLine line;
        line.letter = parsed.letter;
        // Without a number for the line, its place counted from 1 is used.
        line.number = i < numbers.size() ? numbers[i] : i + 1;
        line.seconds = parsed.seconds.length > 0 ? slice(text, parsed.seconds).toInt() : 0;
        for (const LineSpan &span : parsed.strings) {
            const QString string = slice(text, span);
            line.strings.append({string, run_bytes(string, options)});
        }
        // The -1 stands until the second pass has seen all labels.
        for (const LineSpan &span : parsed.jumps)
            line.jumps.append({slice(text, span), -1});
        if (parsed.defines_label)
            {
            const QString label = slice(text, parsed.label);
            // A label defined twice keeps its first line.
            if (!first_definitions.contains(label))
                first_definitions.insert(label, i);
        }
        program.lines.append(line);
    }
    for (RunLine &line : program.lines) {
        for (RunJump &jump : line.jumps)
            jump.line = first_definitions.value(jump.label, -1);
    }
    return program;
}
