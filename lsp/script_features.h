#pragma once

#include "checker/checker_messages.h"
#include "checker/line_parser.h"
#include "lsp/script_document.h"

#include <QList>
#include <QString>

#include <optional>

// A piece of one line of a document.
struct LineRange {
    qsizetype line = 0;
    LineSpan span;
};

// What a hover shows, and over what.
struct HoverText {
    LineRange range;
    QString text;
};

// A command's format line, then its help lines, as the composer shows them.
QString command_help(QChar letter);

// On a label: the line that defines it. Elsewhere on a command's line: its
// format line and help lines.
std::optional<HoverText> hover_at(const ScriptDocument &document, TextPosition position);

struct Completion {
    enum class Kind { line_start, label };
    Kind kind = Kind::line_start;
    QString label;         // what the list shows
    QString insert;        // what goes in place of `replaced`
    QString detail;        // a line start: its format line; a label: its line
    QString documentation; // a line start: its help lines
    LineRange replaced;
};

// At the start of a line the eleven line starts; where a label stands (after
// L:, R's third field, J's label fields) the labels the script defines.
QList<Completion> completions_at(const ScriptDocument &document, TextPosition position);

// The label a position stands on (its end included), as written in a ":" line
// or a jump.
struct LabelAt {
    QString name;
    LineRange range;
};
std::optional<LabelAt> label_at(const ScriptDocument &document, TextPosition position);

// Where a label is defined and where it is jumped to, in the order of the lines.
struct LabelUses {
    QList<LineRange> definitions;
    QList<LineRange> jumps;
};
LabelUses uses_of(const ScriptDocument &document, const QString &name);

struct Symbol {
    enum class Kind { label, name };
    Kind kind = Kind::label;
    QString name;
    LineRange range;     // the whole line
    LineRange selection; // the label, or the name
};
QList<Symbol> symbols_of(const ScriptDocument &document);

// The edits that rename a label and all its uses, or why it is refused.
struct Rename {
    QList<LineRange> ranges; // each replaced by the new name
    QString refusal;         // not empty: nothing is to change
};
Rename rename_label(const ScriptDocument &document, TextPosition position, const QString &new_name);
