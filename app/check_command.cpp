#include "app/check_command.h"

#include "app/cli_messages.h"
#include "app/console.h"
#include "app/problem_printer.h"
#include "app/script_input.h"
#include "checker/file_checker.h"
#include "common/file_names.h"

namespace {

// Problems are printed a piece of this many bytes at a time, as they are
// found: the lines of a broken script can have millions.
constexpr qsizetype printed_piece = 1 << 16;

// 1 when the file has an error, else 0; 2 when the problems could not be printed.
int report(const QString &path, const QByteArray &bytes, ColumnUnit unit)
{
    ProblemPrinter printer(path, unit);
    int status = 0;
    const auto print = [&] {
        const bool printed = console::out_bytes_or_report(printer.bytes());
        printer.bytes().clear();
        return printed;
    };
    const bool reported = check_script_file(bytes, [&](const Problem &problem, QStringView line_text) {
        status = problem.severity() == Severity::error ? 1 : status;
        printer.add(problem, line_text);
        return qsizetype(printer.bytes().size()) < printed_piece || print();
    });
    if (!reported || (!printer.bytes().empty() && !print()))
        return 2;
    return status;
}

} // namespace

QString problem_lines(const QString &path, const FileCheck &check, ColumnUnit unit)
{
    ProblemPrinter printer(path, unit);
    for (const Problem &problem : check.problems)
        printer.add(problem, check.texts.value(problem.line));
    return file_names::from_bytes(QByteArrayView(printer.bytes()));
}

int check_files(const QStringList &paths, ColumnUnit unit)
{
    int status = 0;
    for (const QString &path : paths) {
        // Its bytes alone: the check decodes them as it goes.
        const ReadOutcome read = script_input::read_source(path);
        if (!read.ok) {
            console::err(cli_messages::cannot_read(path, cli_messages::reason_of(read.failure)));
            status = 2;
            continue;
        }
        const int reported = report(path, read.script.source, unit);
        if (reported == 2)
            return 2; // nothing more can be printed
        status = std::max(status, reported);
    }
    return status;
}
