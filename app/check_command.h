#pragma once

#include "checker/checker_messages.h"
#include "checker/columns.h"
#include "checker/file_checker.h"

#include <QStringList>

// `pelmomen --check FILE...`: prints each problem of each file as
// FILE:LINE:COLUMN: error|warning: MESSAGE [code], COLUMN counted in unit
// ("-" is standard input). The exit status is 0 when
// no file has an error, 1 when one has, 2 when a file cannot be read.
int check_files(const QStringList &paths, ColumnUnit unit);

// The problems of one file, a line each, as --check prints them.
QString problem_lines(const QString &path, const FileCheck &check, ColumnUnit unit = ColumnUnit::display);
