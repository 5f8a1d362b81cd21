#pragma once

#include "checker/problem.h"

#include <QList>
#include <QString>
#include <QVarLengthArray>
#include <QStringView>

// A piece of a line: where it starts and how long it is, in UTF-16 units.
struct LineSpan {
    qsizetype position = 0;
    qsizetype length = 0;
};

// One script line read into its command and parameters, with the problems
// that the line shows by itself. Labels that the line defines or jumps to are
// kept for the checks that look across lines.
struct ParsedLine {
    QChar letter;              // the command's letter; null for an empty or unknown line
    bool defines_label = false;
    LineSpan label;            // the label a ":" line defines
    // Kept in place, not allocated: a script has millions of lines to read.
    QVarLengthArray<LineSpan, 4> jumps;   // the labels an R, J or L line jumps to
    QVarLengthArray<LineSpan, 4> strings; // the quoted strings of an S, R, J or P line, in order
    LineSpan seconds;          // the seconds of an R, W, J or P line
    QList<Problem> problems;   // their line is 0; the caller sets it
};

// Where a line's text comes from: typed or pasted, it may hold any
// character; decoded from a file's Shift-JIS bytes, none that a save could
// not store but the bytes carried as read, so the codec need not be asked;
// decoded from bytes that are all Shift-JIS characters (the decode table
// knew each), not even those.
enum class LineSource : quint8 { typed, decoded, decoded_without_carriers };

// Parses one line of editor text (no line break in it).
ParsedLine parse_line(QStringView line, LineSource source = LineSource::typed);

// The text with which a command's lines start: the letter, then ":" where
// the composer writes one after it.
QStringView command_prefix(QChar letter);
