#pragma once

#include "checker/line_parser.h"

#include <QList>
#include <QStringView>
#include <QVarLengthArray>

// The quoted strings of S, R, J and P lines. A "'" typed inside a string stays
// in the line as it is, so where a string ends is a choice among its quotes;
// each reader says which it takes. A reading that fails names the fault and
// where it is.

// Why a reading failed, and where.
struct ReadingFault {
    ProblemDetail detail = ProblemDetail::none;
    qsizetype position = 0;
};

struct ClosedString {
    LineSpan string;
    ReadingFault fault;
};

// "'" string "'" from at to the end of the line: the string ends at the last
// quote of the line, the only one that leaves nothing after it.
ClosedString read_closed_string(QStringView line, qsizetype at);

struct ReceiveReading {
    LineSpan string;
    bool has_label = false;
    LineSpan label;
    ReadingFault fault;
};

// "'" string "'" [ "," label ] from at.
ReceiveReading read_receive(QStringView line, qsizetype at);

struct StringAndLabel {
    LineSpan string;
    LineSpan label;
};

struct PairsReading {
    // Kept in place for a line of the usual few pairs: a script has many.
    QVarLengthArray<StringAndLabel, 12> pairs;
    ReadingFault fault;
};

// "'" string "'," label, then "," and the same for each further pair, from at.
PairsReading read_pairs(QStringView line, qsizetype at);
