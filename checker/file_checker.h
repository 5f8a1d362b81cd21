#pragma once

#include "checker/problem.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// The problems of a script file, with lines counted in the file (the start
// marker is line 0): those of its script lines, as the editor would show
// them, and those of the frame around them (markers, checksum).
struct FileCheck {
    QList<Problem> problems;      // by line, then position
    QHash<qsizetype, QString> texts; // the script lines' texts, by file line
};

FileCheck check_script_file(const QByteArray &bytes);
