#include "app/check_command.h"

#include "app/cli_messages.h"
#include "app/console.h"
#include "app/script_input.h"
#include "checker/file_checker.h"

using namespace Qt::StringLiterals;

QString problem_lines(const QString &path, const FileCheck &check, Language language, ColumnUnit unit)
{
    QString text;
    for (const Problem &problem : check.problems) {
        const bool error = problem.severity() == Severity::error;
        text += u"%1:%2:%3: %4: %5 [%6]\n"_s.arg(script_input::shown_name(path))
                    .arg(problem.line + 1)
                    .arg(column_in(check.texts.value(problem.line), problem.position, unit))
                    .arg(error ? u"error"_s : u"warning"_s, problem_message(problem, language), code_name(problem.code).toString());
    }
    return text;
}

namespace {

// 1 when the file has an error, else 0; 2 when the problems could not be printed.
int report(const QString &path, const FileCheck &check, ColumnUnit unit, Language language)
{
    const bool has_error = std::any_of(check.problems.begin(), check.problems.end(),
                                       [](const Problem &problem) { return problem.severity() == Severity::error; });
    const int status = has_error ? 1 : 0;
    if (!console::out_or_report(problem_lines(path, check, language, unit), language))
        return 2;
    return status;
}

} // namespace

int check_files(const QStringList &paths, ColumnUnit unit, Language language)
{
    int status = 0;
    for (const QString &path : paths) {
        const ReadOutcome read = script_input::read_script(path);
        if (!read.ok) {
            console::err(cli_messages::cannot_read(language, path, cli_messages::reason_of(language, read)));
            status = 2;
            continue;
        }
        const int reported = report(path, check_script_file(read.script.source), unit, language);
        if (reported == 2)
            return 2; // nothing more can be printed
        status = std::max(status, reported);
    }
    return status;
}
