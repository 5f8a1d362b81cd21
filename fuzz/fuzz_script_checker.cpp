// Checking any script, line by line and as a file: nothing crashes, every
// problem points inside its line, and a script checked edit by edit has the
// same problems as the same script checked whole.
#include "checker/checker_messages.h"
#include "common/translation.h"
#include "checker/file_checker.h"
#include "checker/script_checker.h"
#include "fuzz/fuzz_check.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace {

// The first byte picks the reading of the rest: UTF-8, or UTF-16 units as
// they come (lone surrogates and all).
QString text_of(const uint8_t *data, size_t size)
{
    if (size == 0)
        return {};
    const auto *rest = reinterpret_cast<const char *>(data + 1);
    if (data[0] % 2 == 0)
        return QString::fromUtf8(rest, static_cast<qsizetype>(size - 1));
    return QString(reinterpret_cast<const QChar *>(rest), static_cast<qsizetype>((size - 1) / 2));
}

QList<QStringView> lines_of(const QString &text)
{
    QList<QStringView> lines;
    for (QStringView line : QStringView(text).tokenize(u'\n'))
        lines.append(line);
    return lines;
}

void require_inside(const QList<Problem> &problems, const QList<QStringView> &lines)
{
    for (const Problem &problem : problems) {
        FUZZ_REQUIRE(problem.line >= 0 && problem.line < lines.size());
        const qsizetype size = lines[problem.line].size();
        FUZZ_REQUIRE(problem.position >= 0 && problem.length >= 0);
        FUZZ_REQUIRE(size == 0 ? problem.position == 0 : problem.position < size);
        FUZZ_REQUIRE(problem.position + problem.length <= size);
        FUZZ_REQUIRE(!problem_message(problem).isEmpty());
        translation::use_language_of(QLocale(QLocale::Japanese));
        FUZZ_REQUIRE(!problem_message(problem).isEmpty());
        translation::use_language_of(QLocale::c());
    }
}

QString listed(const QList<Problem> &problems)
{
    QString out;
    for (const Problem &p : problems)
        out += QString::number(p.line) + u':' + QString::number(p.position) + u':' + code_name(p.code).toString() + u':'
            + QString::number(p.number) + u' ';
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = text_of(data, size);
    const QList<QStringView> lines = lines_of(text);
    const auto line_text = [&lines](qsizetype line) { return lines[line].toString(); };
    ScriptChecker whole(line_text);
    whole.set_lines(lines);
    const QList<Problem> problems = whole.problems();
    require_inside(problems, lines);

    // The same script built up line by line, each typed at the top, then
    // a middle stretch replaced by itself.
    ScriptChecker edited(line_text);
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        edited.replace_lines(0, 0, {lines[i]});
    const qsizetype middle = lines.size() / 3;
    edited.replace_lines(middle, lines.size() / 2, lines.mid(middle, lines.size() / 2));
    FUZZ_REQUIRE(edited.line_count() == lines.size());
    FUZZ_REQUIRE(listed(edited.problems()) == listed(problems));

    // The bytes as a file.
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const FileCheck file = check_script_file(bytes);
    const qsizetype file_lines = bytes.count('\r') + 1;
    for (const Problem &problem : file.problems) {
        FUZZ_REQUIRE(problem.line >= 0 && problem.line < file_lines);
        const qsizetype line_size = file.texts.value(problem.line).size();
        FUZZ_REQUIRE(problem.position + problem.length <= line_size);
    }
    return 0;
}
