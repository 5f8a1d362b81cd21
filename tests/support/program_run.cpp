/*
 * Runs a child process, waits for it, and returns its exit status with both output streams.
 */
#include "tests/support/program_run.h"

#include <QProcess>

ProgramRun run_program(const QString &program, const QStringList &arguments,
                       const QProcessEnvironment &environment, int deadline_ms, const QString &output_file,
                       const QString &input_file)
{
    QProcess process;
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    if (!output_file.isEmpty())
        process.setStandardOutputFile(output_file);
    if (!input_file.isEmpty())
        process.setStandardInputFile(input_file);
    process.start(program, arguments);
    // This is also false when the program could not be started, so such a run comes back with -1
    // too.
    if (!process.waitForFinished(deadline_ms)) {
        process.kill();
        // Waits until the killed child is gone, since destroying a QProcess that still runs brings
        // a warning.
        process.waitForFinished();
        return {-1, {}, program.toLocal8Bit() + " did not end: " + process.errorString().toLocal8Bit()};
    }
    // exitCode() means something only after a normal exit.
    const int status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return {status, process.readAllStandardOutput(), process.readAllStandardError()};
}
