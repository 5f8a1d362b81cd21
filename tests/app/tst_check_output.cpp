/*
 * Puts random scripts through check_script_file and holds its result against a second way of
 * getting it. One test prints the problems under three column units and compares the bytes with
 * lines worded here, problem by problem; the other reads the same bytes with parse_script, runs
 * ScriptChecker over the kept lines and moves the line numbers back to those of the file.
 * ScriptMaker makes the scripts from a seed fixed in each test, so a failing script comes back in
 * the next run. Both tests compare whole texts, so the order of the problems counts too.
 */
#include "app/check_command.h"
#include "app/problem_printer.h"
#include "checker/file_checker.h"
#include "checker/script_checker.h"
#include "common/cp932.h"
#include "common/file_names.h"
#include "script/script_reader.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;

// What --check prints, on scripts made at random from every kind of line the
// checker reads (broken strings and escapes, labels defined twice or never,
// invalid bytes, markers out of place, LF line ends): its lines are those of
// the checker's problems worded one by one, and the problems of a file are
// those the editor finds in the lines it reads from it.
class tst_check_output : public QObject {
    Q_OBJECT
private slots:
    void printed_lines_are_each_problem_worded();
    void a_files_problems_are_those_of_the_lines_the_editor_reads();
};

namespace {

constexpr int scripts = 600;

class ScriptMaker {
public:
    explicit ScriptMaker(quint32 seed) : random_(seed)
    {
        for (const QString &word : {u"ユーザー"_s, u"パスワード"_s, u"ｵﾏﾁｸﾀﾞｻｲ"_s, u"表示"_s, u"①"_s, u"髙"_s, u"〜"_s, u"№"_s})
            japanese_.append(cp932::encode(word).bytes);
    }

    QByteArray file()
    {
        static const int sizes[] = {0, 1, 2, 5, 20, 100, 400};
        const int lines = sizes[pick(std::size(sizes))];
        const double kind = random_.generateDouble();
        // The same draw settles the line ends and, below, the frame: 0.05 gives LF or CR line ends
        // inside markers, 0.5 gives CR LF inside markers, and 0.9 gives CR LF without them. A
        // script without markers thus always has CR LF ends.
        const QByteArray line_break = kind > 0.08 ? "\r\n"_ba : pick(2) == 0 ? "\n"_ba : "\r"_ba;
        QByteArrayList body;
        for (int i = 0; i < lines; ++i)
            body.append(line());
        // join() puts breaks only between lines, so the last line gets its own here; without lines
        // nothing is added, or an empty line would stand between the markers.
        QByteArray joined = body.join(line_break) + (body.isEmpty() ? QByteArray() : line_break);
        if (kind >= 0.7)
            return pick(2) == 0 ? joined + line_break : joined;
        return "### PILOT START ### 3"_ba + line_break + joined + "### PILOT END ###"_ba + line_break + "CHCK_0000"_ba
               + (pick(2) == 0 ? line_break : QByteArray());
    }

private:
    int pick(std::size_t n) { return static_cast<int>(random_.bounded(static_cast<quint32>(n))); }
    template <std::size_t N>
    QByteArray one_of(const char *const (&choices)[N])
    {
        return QByteArray(choices[pick(N)]);
    }

    // About four words in ten come from a short list, so that labels repeat and jumps can find
    // them; three are Japanese; the rest are up to six characters long, with quotes, backslashes,
    // colons and tabs among them that can break the syntax of the line they land in.
    QByteArray word()
    {
        const double k = random_.generateDouble();
        if (k < 0.4)
            return one_of({"A", "B", "LOGIN", "TIMEOUT", "MENU", "L1", "x y", "a'b", ""});
        if (k < 0.7)
            return japanese_[pick(japanese_.size())];
        static const char letters[] = "abcXYZ019 ,'\\\t:";
        QByteArray w;
        for (int i = pick(7); i > 0; --i)
            w.append(letters[pick(sizeof letters - 1)]);
        return w;
    }

    QByteArray string()
    {
        QByteArray s;
        for (int i = pick(4); i > 0; --i)
            s += pick(2) == 0 ? word() : one_of({"\\n", "\\r", "\\m", "\\\\", "\\27", "\\300", "\\q", "\\", "\\2556", "\\0"});
        return s;
    }

    QByteArray seconds() { return one_of({"0", "30", "255", "256", "x", "", "007", "1 "}); }

    QByteArray line()
    {
        // Cases 0 to 16 each come up once in 21 draws on average; 17 to 20 fall to the default,
        // which defines and uses the labels A and B often enough for them to be found and to
        // clash.
        switch (pick(21)) {
        case 0: return ":" + word();
        case 1: return "S:'" + string() + "'";
        case 2: return "S:" + string();
        case 3: return "R:" + seconds() + ",'" + string() + "'" + (pick(2) == 0 ? "," + word() : one_of({"", ",", "x"}));
        case 4: return "W:" + seconds();
        case 5: return "L:" + word();
        case 6: {
            QByteArray j = "J:" + seconds();
            for (int i = pick(13); i > 0; --i)
                j += ",'" + string() + "'," + word();
            return j + one_of({"", ",", ",'x'"});
        }
        case 7: return "'" + word() + word();
        case 8: return "P:" + seconds() + ",'" + string() + one_of({"'", ""});
        case 9: return one_of({"O:", "O:x", "E:", "E:0", "E:1", "E:2"});
        case 10: return "#" + word().repeated(1 + pick(8));
        case 11: return {};
        case 12: return one_of({"\x80\x81", "\xA0", "\xFD\xFE\xFF", "S:'\x81'", "\xED\x40", "\x87\x40", "\xFA\x5C", "\x81\x7F"});
        case 13: return one_of({"X:1", "s:'a'", "Q", " W:1", "\t'tab\tx"});
        case 14: return one_of({"### PILOT START ### 3", "### PILOT END ###", "CHCK_0000", "CHCK_12G4", "CHCK_"});
        case 15: return "S:'x'### PILOT END ###";
        case 16: return "W:1\nW:2";
        default: return one_of({":A", "L:A", "R:5,'a',B", ":B", "#name", "J:1,'a',A,'b',B"});
        }
    }

    QRandomGenerator random_;
    QByteArrayList japanese_;
};

// A line as --check always worded it, whole, then made bytes.
QByteArray worded(const QString &path, const Problem &problem, QStringView line_text, ColumnUnit unit)
{
    // A Problem counts lines from 0, the printed line from 1. The column needs the line's text, as
    // it depends on the unit.
    const QString line = path + u':' + QString::number(problem.line + 1) + u':'
                         + QString::number(column_in(line_text, problem.position, unit))
                         + (problem.severity() == Severity::error ? u": error: "_s : u": warning: "_s)
                         + problem_message(problem) + u" ["_s + code_name(problem.code).toString() + u"]\n"_s;
    return file_names::to_bytes(line);
}

// Codes left out of the comparison with the editor, whose lines come without the markers, checksum
// lines and empty lines that parse_script drops.
bool is_the_frames(ProblemCode code)
{
    return code == ProblemCode::markers || code == ProblemCode::checksum || code == ProblemCode::empty_line
           || code == ProblemCode::outside_frame || code == ProblemCode::lf_line_ends;
}

QString listed(const QList<Problem> &problems)
{
    QString out;
    for (const Problem &p : problems) {
        out += u"%1:%2+%3 %4 %5 %6\n"_s.arg(p.line).arg(p.position).arg(p.length).arg(code_name(p.code)).arg(p.number).arg(
            p.subject);
    }
    return out;
}

} // namespace

void tst_check_output::printed_lines_are_each_problem_worded()
{
    ScriptMaker maker(25);
    // A name of bytes that are not UTF-8 is printed as its bytes.
    const QString path = file_names::from_bytes("dir/\x83\x65\x83X\x83g.TXT");
    for (int i = 0; i < scripts; ++i) {
        const QByteArray file = maker.file();
        const FileCheck check = check_script_file(file);
        for (const ColumnUnit unit : {ColumnUnit::display, ColumnUnit::character, ColumnUnit::byte}) {
            ProblemPrinter printer(path, unit);
            QByteArray expected;
            for (const Problem &problem : check.problems) {
                printer.add(problem, check.texts.value(problem.line));
                expected += worded(path, problem, check.texts.value(problem.line), unit);
            }
            QVERIFY2(QByteArrayView(printer.bytes()) == expected,
                     qPrintable(u"script %1, unit %2:\n"_s.arg(i).arg(int(unit)) + QString::fromLatin1(file.toPercentEncoding("'\\:,#"))));
        }
    }
}

void tst_check_output::a_files_problems_are_those_of_the_lines_the_editor_reads()
{
    ScriptMaker maker(52);
    for (int i = 0; i < scripts; ++i) {
        const QByteArray file = maker.file();
        QList<Problem> found;
        bool lf_line_ends = false;
        for (const Problem &problem : check_script_file(file).problems) {
            lf_line_ends = lf_line_ends || problem.code == ProblemCode::lf_line_ends;
            if (!is_the_frames(problem.code))
                found.append(problem);
        }
        if (lf_line_ends)
            continue; // one problem stands for the lines' own there

        // The lines the editor keeps, and the line of the file each stands on.
        const ReadScript read = parse_script(file);
        QList<qsizetype> file_line;
        qsizetype line = 0;
        // Splits at CR as parse_script does, but on its own, and counts every line. In "A\r\nB"
        // the CR is at 1 and an LF follows, so the rest begins at 3; once no CR is left, the rest
        // is the last line, which may be empty.
        for (QByteArrayView rest(file);; ++line) {
            const qsizetype cr = rest.indexOf('\r');
            const QByteArrayView text = cr < 0 ? rest : rest.first(cr);
            if (!is_dropped_by_reading(text))
                file_line.append(line);
            if (cr < 0)
                break;
            rest = rest.sliced(cr + (cr + 1 < rest.size() && rest[cr + 1] == '\n' ? 2 : 1));
        }
        QCOMPARE(file_line.size(), read.lines.size());
        QStringList texts;
        for (qsizetype l = 0; l < read.lines.size(); ++l)
            texts.append(read.line_text(l));
        // The views point into texts and the checker's function refers to it, so texts is complete
        // before either is made and stays unchanged while they are used.
        QList<QStringView> views(texts.cbegin(), texts.cend());
        ScriptChecker checker([&texts](qsizetype l) { return texts[l]; }, LineSource::decoded);
        checker.set_lines(views);
        QList<Problem> expected;
        for (Problem problem : checker.problems()) {
            // The found problems hold no empty_line at all. Only one on the last line is passed
            // over here; on another line it would still fail the comparison. This test comes
            // before problem.line is changed, as until then it counts kept lines.
            if (problem.line == read.lines.size() - 1 && problem.code == ProblemCode::empty_line)
                continue;
            problem.line = file_line[problem.line];
            // For these two codes number is a line as well and has to be moved too; the numbers of
            // other codes stay as they are.
            if (problem.code == ProblemCode::duplicate_label || problem.code == ProblemCode::duplicate_name)
                problem.number = file_line[problem.number];
            expected.append(problem);
        }
        QVERIFY2(listed(found) == listed(expected),
                 qPrintable(u"script %1:\n"_s.arg(i) + listed(found) + u"---\n"_s + listed(expected)));
    }
}

QTEST_GUILESS_MAIN(tst_check_output)
#include "tst_check_output.moc"
