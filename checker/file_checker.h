#pragma once

#include "checker/problem.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

// Told each problem of a script file, in the order of the lines and then of
// the positions, with the text of its line as the checker read it; false
// stops the check.
using FileProblemReport = std::function<bool(const Problem &problem, QStringView line_text)>;

// Checks a script file's lines, as the editor would show their problems,
// and the frame around them (markers, checksum, lines out of their place),
// with lines counted in the file (the start marker is line 0). The lines are
// decoded a batch at a time and kept in a few bytes each: neither the
// script's text nor a list of its problems is ever held whole. False when
// report stopped it.
bool check_script_file(const QByteArray &bytes, const FileProblemReport &report);

// The same problems, collected, with the texts of all the script lines.
struct FileCheck {
    QList<Problem> problems;         // by line, then position
    QHash<qsizetype, QString> texts; // the script lines' texts, by file line
};

FileCheck check_script_file(const QByteArray &bytes);
