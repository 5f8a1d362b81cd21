/*
 * Answers an editor's questions about a script: what a position stands on, what can be typed
 * there, which symbols the script has, and how a label can be renamed. The functions keep no state
 * between calls. They scan the script through checked_line, so the file's frame counts as empty
 * lines, and take label spans from parse_line. label_at and uses_of are the base: hover_at and
 * rename_label find the label at a position with the one and its places in the script with the
 * other.
 */
#include "lsp/script_features.h"

#include "common/translation.h"
#include "composer/command_catalogue.h"

#include <QSet>

using namespace Qt::StringLiterals;
using translation::translate;

namespace {

QString line_label(qsizetype line)
{
    return translate("lsp", "line %1").arg(line + 1);
}

bool in_span(LineSpan span, qsizetype character)
{
    // The end counts, so a caret just behind a label is on it: position 2 and length 3 take in
    // characters 2 to 5.
    return character >= span.position && character <= span.position + span.length;
}

// Only these commands name labels: the other lines need no parse.
bool may_name_labels(QStringView line)
{
    return !line.isEmpty() && (line.front() == u':' || line.front() == u'L' || line.front() == u'R' || line.front() == u'J');
}

// The labels a line names, definition first, then its jumps in order.
QList<LineSpan> label_spans(const ParsedLine &parsed)
{
    QList<LineSpan> spans;
    if (parsed.defines_label)
        spans.append(parsed.label);
    for (const LineSpan &jump : parsed.jumps)
        spans.append(jump);
    return spans;
}

QStringList label_names(QStringView line)
{
    QStringList names;
    for (const LineSpan &span : label_spans(parse_line(line)))
        names.append(line.sliced(span.position, span.length).toString());
    return names;
}

// A label field is being typed: after L:, or after the comma that follows a
// string's closing quote in R and J.
std::optional<qsizetype> label_field_start(QStringView before)
{
    if (before.startsWith(u"L:"))
        return 2;
    if (!before.startsWith(u"R:") && !before.startsWith(u"J:"))
        return std::nullopt;
    // The last quote counts, so the field after a later string is found too. In J:'ab',x the
    // closing quote is at 5, the comma at 6, and the field starts at 7.
    const qsizetype quote = before.lastIndexOf(u'\'');
    // A quote index below 2 means there is no quote, as the letter and the colon fill the first
    // two places.
    if (quote < 2 || quote + 1 >= before.size() || before[quote + 1] != u',')
        return std::nullopt;
    const QStringView field = before.sliced(quote + 2);
    if (field.contains(u',') || field.contains(u'\''))
        return std::nullopt;
    return quote + 2;
}

} // namespace

// Empty for a letter the catalogue does not have. CR LF in the help becomes LF, to match the line
// break put after the format line.
QString command_help(QChar letter)
{
    const CommandEntry *entry = find_command(QStringView(&letter, 1));
    if (!entry)
        return {};
    QString help = help_text(*entry);
    help.replace(u"\r\n"_s, u"\n"_s);
    return entry->format.toString() + u'\n' + help;
}

std::optional<LabelAt> label_at(const ScriptDocument &document, TextPosition position)
{
    position = document.clamped(position);
    const QStringView line = document.checked_line(position.line);
    if (!may_name_labels(line))
        return std::nullopt;
    for (const LineSpan &span : label_spans(parse_line(line))) {
        if (in_span(span, position.character))
            return LabelAt{line.sliced(span.position, span.length).toString(), {position.line, span}};
    }
    return std::nullopt;
}

// Names are compared exactly, with case. Each line is parsed once for both lists, and a name
// without uses gives two empty lists.
LabelUses uses_of(const ScriptDocument &document, const QString &name)
{
    LabelUses uses;
    for (qsizetype i = 0; i < document.line_count(); ++i) {
        const QStringView line = document.checked_line(i);
        if (!may_name_labels(line))
            continue;
        const ParsedLine parsed = parse_line(line);
        if (parsed.defines_label && line.sliced(parsed.label.position, parsed.label.length) == name)
            uses.definitions.append({i, parsed.label});
        for (const LineSpan &jump : parsed.jumps) {
            if (line.sliced(jump.position, jump.length) == name)
                uses.jumps.append({i, jump});
        }
    }
    return uses;
}

std::optional<HoverText> hover_at(const ScriptDocument &document, TextPosition position)
{
    position = document.clamped(position);
    // A label wins over the command it stands in, so the command's help shows only off the labels.
    if (const std::optional<LabelAt> label = label_at(document, position)) {
        const LabelUses uses = uses_of(document, label->name);
        if (uses.definitions.isEmpty())
            return HoverText{label->range, translate("lsp", "no line defines the label %1").arg(label->name)};
        QStringList lines;
        for (const LineRange &definition : uses.definitions)
            lines.append(line_label(definition.line) + u": "_s + document.line(definition.line));
        return HoverText{label->range, lines.join(u'\n')};
    }
    const QStringView line = document.checked_line(position.line);
    const ParsedLine parsed = parse_line(line);
    if (parsed.letter.isNull())
        return std::nullopt;
    return HoverText{{position.line, {0, command_prefix(parsed.letter).size()}}, command_help(parsed.letter)};
}

QList<Completion> completions_at(const ScriptDocument &document, TextPosition position)
{
    position = document.clamped(position);
    // Only the text left of the caret decides what is offered. What stands right of it stays,
    // since the replaced range ends at the caret.
    const QStringView before = QStringView(document.line(position.line)).first(position.character);
    QList<Completion> out;
    bool line_start = false;
    for (const CommandEntry &entry : command_catalogue()) {
        const QStringView prefix = command_prefix(entry.letter[0]);
        // True while the typed text is a proper beginning of some prefix. Empty text fits; once a
        // whole prefix is typed the size test fails for it, and the label fields get their turn.
        line_start = line_start || (before.size() < prefix.size() && prefix.startsWith(before));
    }
    if (line_start) {
        // Offers the whole catalogue, even entries that do not fit what is typed; each replaces
        // the text from character 0 to the caret.
        for (const CommandEntry &entry : command_catalogue()) {
            QString help = help_text(entry);
            help.replace(u"\r\n"_s, u"\n"_s);
            out.append({Completion::Kind::line_start, command_prefix(entry.letter[0]).toString(), entry.line_start.toString(),
                        entry.format.toString(), help, {position.line, {0, position.character}}});
        }
        return out;
    }
    const std::optional<qsizetype> field = label_field_start(before);
    if (!field)
        return out;
    // A name defined twice is offered once, with its first line as the detail.
    QSet<QString> seen;
    for (qsizetype i = 0; i < document.line_count(); ++i) {
        const QStringView line = document.checked_line(i);
        if (line.isEmpty() || line.front() != u':')
            continue;
        const ParsedLine parsed = parse_line(line);
        if (!parsed.defines_label)
            continue;
        const QString name = line.sliced(parsed.label.position, parsed.label.length).toString();
        if (seen.contains(name))
            continue;
        seen.insert(name);
        // With L:lo and the caret at 4 the field starts at 2, so characters 2 to 4 are replaced.
        out.append({Completion::Kind::label, name, name, line_label(i), {}, {position.line, {*field, position.character - *field}}});
    }
    return out;
}

QList<Symbol> symbols_of(const ScriptDocument &document)
{
    QList<Symbol> out;
    for (qsizetype i = 0; i < document.line_count(); ++i) {
        const QStringView line = document.checked_line(i);
        if (line.isEmpty())
            continue;
        const LineRange whole{i, {0, line.size()}};
        if (line.front() == u'#') {
            // A symbol needs a name: an empty one shows as the line.
            const QString name = line.size() > 1 ? line.sliced(1).toString() : line.toString();
            // The line #abc gives the name abc at 1 with length 3; a lone # gives itself at 0 with
            // length 1, so the selection is not empty.
            out.append({Symbol::Kind::name, name, whole, {i, {line.size() > 1 ? 1 : 0, line.size() > 1 ? line.size() - 1 : 1}}});
        } else if (line.front() == u':') {
            const ParsedLine parsed = parse_line(line);
            if (parsed.defines_label)
                out.append({Symbol::Kind::label, line.sliced(parsed.label.position, parsed.label.length).toString(), whole, {i, parsed.label}});
        }
    }
    return out;
}

Rename rename_label(const ScriptDocument &document, TextPosition position, const QString &new_name)
{
    const std::optional<LabelAt> label = label_at(document, position);
    if (!label)
        return {{}, translate("lsp", "there is no label here")};
    if (new_name.isEmpty())
        return {{}, translate("lsp", "the new label name is empty")};
    // No ranges and no refusal: the rename succeeds with nothing to edit. Without this exit, the
    // label's own definition would make the name count as taken.
    if (new_name == label->name)
        return {};
    const LabelUses taken = uses_of(document, new_name);
    if (!taken.definitions.isEmpty())
        return {{}, translate("lsp", "the label %1 is already defined at %2")
                        .arg(new_name, line_label(taken.definitions.first().line))};
    const LabelUses uses = uses_of(document, label->name);
    Rename rename;
    rename.ranges = uses.definitions + uses.jumps;
    // Brings the ranges of one line together, from left to right, which the loop below needs to
    // handle each line once.
    std::sort(rename.ranges.begin(), rename.ranges.end(), [](const LineRange &a, const LineRange &b) {
        return a.line != b.line ? a.line < b.line : a.span.position < b.span.position;
    });
    // Each changed line must read the new name where it read the old one: a
    // comma or a quote in it would change what the line says.
    for (qsizetype i = 0; i < rename.ranges.size();) {
        const qsizetype line = rename.ranges[i].line;
        QString text = document.checked_line(line).toString();
        qsizetype end = i;
        while (end < rename.ranges.size() && rename.ranges[end].line == line)
            ++end;
        // Goes from right to left, so a new name of another length does not shift the spans still
        // to be replaced.
        for (qsizetype k = end; k-- > i;)
            text.replace(rename.ranges[k].span.position, rename.ranges[k].span.length, new_name);
        QStringList expected = label_names(document.checked_line(line));
        // Other labels on the line must stay as they were, so only the old name is swapped in the
        // expected list.
        for (QString &name : expected) {
            if (name == label->name)
                name = new_name;
        }
        if (label_names(text) != expected)
            return {{}, translate("lsp", "with %1, %2 would no longer read it as its label")
                            .arg(new_name, line_label(line))};
        i = end;
    }
    return rename;
}
