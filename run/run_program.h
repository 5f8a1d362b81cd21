#pragma once

#include "run/run_options.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A string a line sends, waits for or shows, and where a line jumps.
struct RunString {
    QString text;     // as written in the script, escapes and all
    QByteArray bytes; // what it stands for on the connection
};

struct RunJump {
    QString label;       // empty: none
    qsizetype line = -1; // the index of the label's first definition; -1 when none
};

// One script line as the run takes it.
struct RunLine {
    QChar letter;        // ':' 'S' 'R' 'W' 'L' 'J' '\'' 'P' 'O' 'E' '#'; null for an empty line
    int seconds = 0;     // R, W, J, P
    QList<RunString> strings; // S, P: one; R: the text waited for; J: one a pair
    QList<RunJump> jumps;     // R: none or its label; L: one; J: one a pair
    qsizetype number = 0;     // the line's number as the user reads it
};

// A script made ready to run: its lines, the labels found, the strings
// turned into bytes. Made only of a script the checker passed.
struct RunProgram {
    QString name; // the script's name, as messages lead with it
    QList<RunLine> lines;
};

// texts: the script's lines; numbers: each line's number as shown to the user.
RunProgram make_run_program(const QString &name, const QStringList &texts, const QList<qsizetype> &numbers,
                            const RunOptions &options);
