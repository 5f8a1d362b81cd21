/*
 * Builds test rows that pair editing steps with the lines the saved file should then hold. Nine
 * operations are crossed with the sample lines in their ranges, and each pair gives three rows:
 * done, undone, and undone then redone. The expected side rests on one rule: a line left or moved
 * whole keeps its bytes from the file, while one whose text was touched, even if changed back, is
 * encoded anew.
 */
#include "tests/editor/edit_table.h"
#include "tests/support/carried_bytes.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace edit_table {
namespace {

// bytes and anew differ only in the ED 40 and 87 90 lines, so only these show which way a line was
// written.
struct Line {
    const char *name;
    QByteArray bytes; // in the file
    QByteArray anew;  // written when the line is encoded anew
    QString text;     // as it shows
};

// ED 40 and 87 90 read as characters whose codes are FA 5C and 81 E0; the
// invalid byte 80 and the lone LF are carried and written back as they were.
const QList<Line> &lines()
{
    static const QList<Line> all{
        {"plain line", "S:'\x82\xA0\x82\xA2'"_ba, "S:'\x82\xA0\x82\xA2'"_ba, u"S:'あい'"_s},
        {"ED 40 line", "':\xED\x40"_ba, "':\xFA\x5C"_ba, u"':\u7E8A"_s},
        {"87 90 line", "':\x87\x90"_ba, "':\x81\xE0"_ba, u"':\u2252"_s},
        {"invalid-byte line", "':\x80Z"_ba, "':\x80Z"_ba, u"':"_s + carried("\x80") + u"Z"_s},
        {"lone-LF line", "'lone\nfeed"_ba, "'lone\nfeed"_ba, u"'lone"_s + carried("\n") + u"feed"_s},
    };
    return all;
}

QList<QByteArray> file_lines()
{
    QList<QByteArray> bytes;
    for (const Line &line : lines())
        bytes.append(line.bytes);
    return bytes;
}

Step type(qsizetype line, qsizetype column, const QString &text, qsizetype selected = 0)
{
    return {Step::type, line, column, selected, text};
}

// Typing a text key by key over a selection.
Steps type_keys(qsizetype line, qsizetype column, const QString &text, qsizetype selected)
{
    Steps steps;
    // Only the first key carries the selection, which it replaces: retyping 3 characters from
    // column 0 gives columns 0, 1, 2 with 3, 0, 0 selected.
    for (qsizetype i = 0; i < text.size(); ++i)
        steps.append(type(line, column + i, text.sliced(i, 1), i == 0 ? selected : 0));
    return steps;
}

struct Operation {
    const char *name;
    qsizetype first_line; // the lines it is tried on
    qsizetype last_line;
    Steps (*steps)(qsizetype line);
    QList<QByteArray> (*saved)(qsizetype line);
};

// The file's lines after an edit: some are taken out at the index, then the new ones go in there
// in their order. At 1, with one removed and two put in, five lines become six; at 5, with none
// removed, the new line is appended.
QList<QByteArray> with(qsizetype at, qsizetype removed, const QList<QByteArray> &in)
{
    QList<QByteArray> saved = file_lines();
    saved.remove(at, removed);
    for (qsizetype i = 0; i < in.size(); ++i)
        saved.insert(at + i, in[i]);
    return saved;
}

const QList<Operation> &operations()
{
    static const QList<Operation> all{
        {"composed line inserted at the start of the", 0, 4,
         [](qsizetype t) { return Steps{type(t, 0, u"O:\n"_s)}; },
         [](qsizetype t) { return with(t, 0, {"O:"_ba}); }},
        {"composed line inserted in the middle of the", 0, 4,
         [](qsizetype t) { return Steps{type(t, 1, u"O:\n"_s)}; },
         [](qsizetype t) { return with(t, 1, {lines()[t].bytes.left(1) + "O:", lines()[t].anew.sliced(1)}); }},
        {"composed line inserted at the end of the", 0, 4,
         [](qsizetype t) { return Steps{type(t, lines()[t].text.size(), u"O:\n"_s)}; },
         [](qsizetype t) { return with(t, 1, {lines()[t].anew + "O:", ""}); }},
        {"Enter at the start, then typed on the new line, of the", 0, 4,
         [](qsizetype t) { return Steps{type(t, 0, u"\n"_s), type(t, 0, u"E:"_s)}; },
         [](qsizetype t) { return with(t, 0, {"E:"_ba}); }},
        {"Enter at the end, then typed on the new line, of the", 0, 4,
         [](qsizetype t) { return Steps{type(t, lines()[t].text.size(), u"\n"_s), type(t + 1, 0, u"E:"_s)}; },
         [](qsizetype t) { return with(t + 1, 0, {"E:"_ba}); }},
        {"line above deleted, over the", 1, 4,
         [](qsizetype t) { return Steps{type(t - 1, 0, QString(), lines()[t - 1].text.size() + 1)}; },
         [](qsizetype t) { return with(t - 1, 1, {}); }},
        {"cut and pasted at the end:", 0, 4,
         [](qsizetype t) {
             // The extra 1 takes the line break along. Four lines then remain at 0 to 3, and the
             // paste goes in at 4, after the last break.
             return Steps{{Step::cut, t, 0, lines()[t].text.size() + 1, {}}, {Step::paste, 4, 0, 0, {}}};
         },
         [](qsizetype t) { return with(t, 1, {}) << lines()[t].bytes; }},
        {"retyped to the same text:", 0, 2,
         [](qsizetype t) { return type_keys(t, 0, lines()[t].text, lines()[t].text.size()); },
         [](qsizetype t) { return with(t, 1, {lines()[t].anew}); }},
        {"changed and changed back by hand:", 0, 4,
         [](qsizetype t) { return Steps{type(t, 1, u"x"_s), type(t, 1, QString(), 1)}; },
         [](qsizetype t) { return with(t, 1, {lines()[t].anew}); }},
    };
    return all;
}

} // namespace

QByteArray fixture_file()
{
    QFile file(QStringLiteral(FIXTURES_DIR "/kept_lines.TXT"));
    // An unreadable file gives a text without a line ending, which cannot equal what body_of()
    // makes of a non-empty list.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing fixture>");
}

// The last line gets its CR LF as well, so a final empty line adds one more pair.
QByteArray body_of(const QList<QByteArray> &saved)
{
    QByteArray body;
    for (const QByteArray &line : saved)
        body.append(line).append("\r\n");
    return body;
}

void add_rows()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QList<QByteArray>>("saved");

    QTest::newRow("nothing done") << Steps{} << file_lines();
    // The ranges give 42 pairs, so 126 rows follow the one above.
    for (const Operation &operation : operations()) {
        for (qsizetype t = operation.first_line; t <= operation.last_line; ++t) {
            const QByteArray name = QByteArray(operation.name) + ' ' + lines()[t].name;
            const Steps steps = operation.steps(t);
            const QList<QByteArray> saved = operation.saved(t);
            QTest::newRow(name.constData()) << steps << saved;
            const Step undo{Step::undo_all, 0, 0, 0, {}};
            const Step redo{Step::redo_all, 0, 0, 0, {}};
            // Undo must bring back the file's own bytes: ED 40 again, even where the edit had it
            // written as FA 5C. Steps(steps) is a copy, so the redo row starts from the plain
            // steps.
            QTest::newRow((name + ", undone").constData()) << (Steps(steps) << undo) << file_lines();
            QTest::newRow((name + ", undone and redone").constData()) << (Steps(steps) << undo << redo) << saved;
        }
    }
}

} // namespace edit_table
