/*
 * Builds the printed lines for a file's problems as bytes in one growing buffer. add() joins the
 * path prefix, converted once in the constructor, the line and column, and the tail from
 * tail_of(), which words a message only when tails_ has no equal key.
 */
#include "app/problem_printer.h"

#include "app/script_input.h"
#include "common/file_names.h"

#include <charconv>

using namespace Qt::StringLiterals;

namespace {

// Tails kept at most: the labels' names make most of them in a broken
// script, and each is a few dozen bytes.
constexpr qsizetype kept_tails = 1 << 14;

void append_number(std::string &bytes, qsizetype value)
{
    // A 64-bit number takes 20 characters at most, sign included, so to_chars() cannot run out of
    // room and error goes unread.
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    bytes.append(digits, end);
}

} // namespace

ProblemPrinter::ProblemPrinter(const QString &path, ColumnUnit unit)
    : path_(file_names::to_bytes(script_input::shown_name(path)) + ':'), unit_(unit)
{
}

const QByteArray &ProblemPrinter::tail_of(const Problem &problem)
{
    TailKey key{problem.code, problem.detail, problem.number, problem.subject};
    if (const auto kept = tails_.constFind(key); kept != tails_.cend())
        return *kept;
    QString tail = problem.severity() == Severity::error ? u": error: "_s : u": warning: "_s;
    tail += problem_message(problem);
    tail += u" ["_s;
    tail += code_name(problem.code);
    tail += u"]\n"_s;
    if (tails_.size() >= kept_tails) {
        // The next tail made past the limit overwrites this one, so add() copies it at once.
        unkept_ = file_names::to_bytes(tail);
        return unkept_;
    }
    return *tails_.insert(std::move(key), file_names::to_bytes(tail));
}

void ProblemPrinter::add(const Problem &problem, QStringView line_text)
{
    bytes_.append(path_.constData(), size_t(path_.size()));
    append_number(bytes_, problem.line + 1);
    bytes_ += ':';
    append_number(bytes_, column_in(line_text, problem.position, unit_));
    const QByteArray &tail = tail_of(problem);
    bytes_.append(tail.constData(), size_t(tail.size()));
}
