/*
 * Runs the checker over the whole file and keeps, in its order, the problems chosen by code, with
 * not_cp932 kept just for the invalid_bytes detail.
 */
#include "lsp/file_problems.h"

#include "checker/file_checker.h"

QList<Problem> file_problems(const QByteArray &bytes)
{
    QList<Problem> out;
    for (const Problem &problem : check_script_file(bytes).problems) {
        if (problem.code == ProblemCode::checksum || problem.code == ProblemCode::markers
            || problem.code == ProblemCode::lf_line_ends || problem.code == ProblemCode::outside_frame
            || (problem.code == ProblemCode::not_cp932 && problem.detail == ProblemDetail::invalid_bytes))
            out.append(problem);
    }
    return out;
}
