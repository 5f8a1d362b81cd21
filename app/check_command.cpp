#include "app/check_command.h"

#include "app/cli_messages.h"
#include "app/console.h"
#include "app/script_input.h"
#include "checker/file_checker.h"

using namespace Qt::StringLiterals;

namespace {

// FILE:LINE:COLUMN: error|warning: MESSAGE [code], piece by piece: a format
// string would be parsed anew for each of perhaps millions.
void append_problem_line(QString &text, const QString &shown_path, const Problem &problem, QStringView line_text,
                         ColumnUnit unit)
{
    text += shown_path;
    text += u':';
    text += QString::number(problem.line + 1);
    text += u':';
    text += QString::number(column_in(line_text, problem.position, unit));
    text += problem.severity() == Severity::error ? u": error: "_s : u": warning: "_s;
    text += problem_message(problem);
    text += u" ["_s;
    text += code_name(problem.code);
    text += u"]\n"_s;
}

// Problems are printed a piece of this many characters at a time, as they are
// found: the lines of a broken script can have millions.
constexpr qsizetype printed_piece = 1 << 16;

// 1 when the file has an error, else 0; 2 when the problems could not be printed.
int report(const QString &path, const QByteArray &bytes, ColumnUnit unit, Language language)
{
    const QString shown_path = script_input::shown_name(path);
    int status = 0;
    QString text;
    const auto print = [&] {
        const bool printed = console::out_or_report(text, language);
        text.clear();
        return printed;
    };
    const bool reported = check_script_file(bytes, [&](const Problem &problem, QStringView line_text) {
        status = problem.severity() == Severity::error ? 1 : status;
        append_problem_line(text, shown_path, problem, line_text, unit);
        return text.size() < printed_piece || print();
    });
    if (!reported || (!text.isEmpty() && !print()))
        return 2;
    return status;
}

} // namespace

QString problem_lines(const QString &path, const FileCheck &check, ColumnUnit unit)
{
    const QString shown_path = script_input::shown_name(path);
    QString text;
    for (const Problem &problem : check.problems)
        append_problem_line(text, shown_path, problem, check.texts.value(problem.line), unit);
    return text;
}

int check_files(const QStringList &paths, ColumnUnit unit, Language language)
{
    int status = 0;
    for (const QString &path : paths) {
        // Its bytes alone: the check decodes them as it goes.
        const ReadOutcome read = script_input::read_source(path);
        if (!read.ok) {
            console::err(cli_messages::cannot_read(language, path, cli_messages::reason_of(language, read.failure)));
            status = 2;
            continue;
        }
        const int reported = report(path, read.script.source, unit, language);
        if (reported == 2)
            return 2; // nothing more can be printed
        status = std::max(status, reported);
    }
    return status;
}
