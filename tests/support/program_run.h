#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What a program run to its end gave.
struct ProgramRun {
    int status = -1; // -1: it crashed, or did not end in time (err says so)
    QByteArray out;
    QByteArray err;
};

// Runs the program to its end, killed at the deadline; in this environment
// where one is given, else in the test's own; its standard output into
// output_file where one is named (out then stays empty), its standard input
// from input_file where one is named.
ProgramRun run_program(const QString &program, const QStringList &arguments,
                       const QProcessEnvironment &environment = {}, int deadline_ms = 120000,
                       const QString &output_file = {}, const QString &input_file = {});
