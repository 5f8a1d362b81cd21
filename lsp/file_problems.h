#pragma once

#include "checker/problem.h"

#include <QByteArray>
#include <QList>

// The problems that only a file's bytes show: its checksum, its marker lines,
// lines outside them, LF line ends and bytes that are not Shift-JIS, with
// lines counted in the file. The
// script lines' other problems come from the text the client holds.
QList<Problem> file_problems(const QByteArray &bytes);
