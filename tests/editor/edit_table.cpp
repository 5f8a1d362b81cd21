/*
 * Builds the rows of a data-driven test: a file's bytes, the edits to make, and the lines a save
 * must then write. The expected lines follow one idea: a line that is left alone, moved, or
 * brought back to its old text keeps its file bytes, while a line whose text changed is encoded
 * anew. add_rows() joins two tables, one trying each operation on lines of the fixture file, the
 * other holding small files where lines of the same text differ in bytes. Expected bytes come from
 * literals and plain list edits, so no encoder takes part in them.
 */
#include "tests/editor/edit_table.h"
#include "tests/support/carried_bytes.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace edit_table {
namespace {

// A line of the fixture in its three forms. bytes and anew differ only in the ED 40 and 87 90
// lines, so those two show whether a save kept a line or encoded it again; in the other three both
// are the same.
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
    // Written by hand and apart from kept_lines.TXT, so the order and the bytes must match that
    // file. Operations address these lines by index, 0 to 4.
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
    // A fresh list on each call, which with() may change freely.
    QList<QByteArray> bytes;
    for (const Line &line : lines())
        bytes.append(line.bytes);
    return bytes;
}

// An empty text with a selection is a deletion: type(t, 1, QString(), 1) removes the second
// character of line t.
Step type(qsizetype line, qsizetype column, const QString &text, qsizetype selected = 0)
{
    return {Step::type, line, column, selected, text, 0, 0, {}};
}

Step drag(qsizetype line, qsizetype column, qsizetype selected, qsizetype to_line, qsizetype to_column)
{
    return {Step::drag, line, column, selected, {}, to_line, to_column, {}};
}

// Typing a text key by key over a selection.
Steps type_keys(qsizetype line, qsizetype column, const QString &text, qsizetype selected)
{
    // Only the first step carries the selection; the later ones insert behind what is already
    // typed. An empty text gives no steps at all, so the selection would stay. Each step takes one
    // UTF-16 unit, which is enough for the texts used here.
    Steps steps;
    for (qsizetype i = 0; i < text.size(); ++i)
        steps.append(type(line, column + i, text.sliced(i, 1), i == 0 ? selected : 0));
    return steps;
}

// An edit to be tried on each line from first_line to last_line, both included. The two functions
// get the line's index and must agree: steps makes the edit, saved tells the result. They are
// plain function pointers, so the lambdas in the table cannot capture anything and look the line
// up through lines().
struct Operation {
    const char *name;
    qsizetype first_line; // the lines it is tried on
    qsizetype last_line;
    Steps (*steps)(qsizetype line);
    QList<QByteArray> (*saved)(qsizetype line);
};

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
             return Steps{{Step::cut, t, 0, lines()[t].text.size() + 1, {}, 0, 0, {}}, {Step::paste, 4, 0, 0, {}, 0, 0, {}}};
         },
         [](qsizetype t) { return with(t, 1, {}) << lines()[t].bytes; }},
        // Its file line's text again: its file line's bytes again.
        {"retyped to the same text:", 0, 2,
         [](qsizetype t) { return type_keys(t, 0, lines()[t].text, lines()[t].text.size()); },
         [](qsizetype t) { return with(t, 1, {lines()[t].bytes}); }},
        {"changed and changed back by hand:", 0, 4,
         [](qsizetype t) { return Steps{type(t, 1, u"x"_s), type(t, 1, QString(), 1)}; },
         [](qsizetype t) { return with(t, 1, {lines()[t].bytes}); }},
        {"Enter over the rest of the line above and its break, below it the", 1, 4,
         [](qsizetype t) { return Steps{{Step::enter, t - 1, 1, lines()[t - 1].text.size(), {}, 0, 0, {}}}; },
         [](qsizetype t) { return with(t - 1, 1, {lines()[t - 1].bytes.left(1)}); }},
        {"dragged to the end:", 0, 3,
         [](qsizetype t) { return Steps{drag(t, 0, lines()[t].text.size() + 1, 5, 0)}; },
         [](qsizetype t) { return with(t, 1, {}) << lines()[t].bytes; }},
        {"dragged to the start:", 1, 4,
         [](qsizetype t) { return Steps{drag(t, 0, lines()[t].text.size() + 1, 0, 0)}; },
         [](qsizetype t) {
             // The line has to leave its old place first; prepending it before that would shift
             // the index t by one.
             QList<QByteArray> saved = with(t, 1, {});
             saved.prepend(lines()[t].bytes);
             return saved;
         }},
    };
    return all;
}

} // namespace

QByteArray fixture_file()
{
    // A file that cannot be opened gives a marker text instead of an empty array, so the reason
    // shows in the row's data.
    QFile file(QStringLiteral(FIXTURES_DIR "/kept_lines.TXT"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing fixture>");
}

QByteArray body_of(const QList<QByteArray> &saved)
{
    // The last line gets its CR LF too. An empty line adds just the break, and an empty list gives
    // an empty body.
    QByteArray body;
    for (const QByteArray &line : saved)
        body.append(line).append("\r\n");
    return body;
}

namespace {

// Lines of one text in other bytes: ED 40 and FA 5C read as 纊, 87 90 and
// 81 E0 as ≒, FA 4A and 87 54 as Ⅰ.
const QByteArray ed40 = "'\xED\x40"_ba, fa5c = "'\xFA\x5C"_ba, b8790 = "'\x87\x90"_ba, b81e0 = "'\x81\xE0"_ba;

// What the row of the sequence the edit fuzz target found saves: copies of
// the twin and of the line after it, empty lines between the copies, and the
// twin's line joined to the next by a typed key, encoded anew.
QList<QByteArray> pasted_over_and_over()
{
    const QByteArray a = "\x82\xA0"_ba;
    return {"", ed40, a, "'\xFA\x5CS"_ba + a, "", ed40, a, ed40, a, "", ed40, a, ed40, a, "", ed40, a, ed40, a,
            "", ed40, a, ed40, a, "", ed40, a, "", ed40, a, a + "E:"};
}

// Twins are lines that read the same but differ in bytes, so a mix-up between them shows only in
// what is saved. The source of a text decides: a twin's text pasted over another line brings the
// copied line's ED 40 along, while the same text typed on a new line is written as FA 5C.
struct TwinRow {
    const char *name;
    QList<QByteArray> file;
    Steps steps;
    QList<QByteArray> saved;
};

const QList<TwinRow> &twin_rows()
{
    const Step undo{Step::undo, 0, 0, 0, {}, 0, 0, {}};
    const Step redo{Step::redo, 0, 0, 0, {}, 0, 0, {}};
    const auto open = [](const QList<QByteArray> &lines) { return Step{Step::open, 0, 0, 0, {}, 0, 0, body_of(lines)}; };
    // Starts at column 0, as copy does. For a twin, 2 selects its text, 3 its break as well, and 6
    // two whole twins.
    const auto cut = [](qsizetype line, qsizetype selected) { return Step{Step::cut, line, 0, selected, {}, 0, 0, {}}; };
    const auto paste = [](qsizetype line, qsizetype column) { return Step{Step::paste, line, column, 0, {}, 0, 0, {}}; };
    const auto paste_over = [](qsizetype line, qsizetype column, qsizetype selected) {
        return Step{Step::paste, line, column, selected, {}, 0, 0, {}};
    };
    const auto copy = [](qsizetype line, qsizetype selected) { return Step{Step::copy, line, 0, selected, {}, 0, 0, {}}; };
    static const QList<TwinRow> all{
        {"a line dragged below its twin", {ed40, "E:", fa5c}, {drag(0, 0, 3, 3, 0)}, {"E:", fa5c, ed40}},
        {"a line dragged above its twin", {"E:", fa5c, ed40}, {drag(2, 0, 3, 1, 0)}, {"E:", ed40, fa5c}},
        {"a line dragged into the line after its twin", {ed40, fa5c, "E:"}, {drag(0, 0, 2, 1, 2)}, {"", fa5c + fa5c, "E:"}},
        {"several lines dragged across their twins", {ed40, b8790, "E:", fa5c, b81e0},
         {drag(0, 0, 6, 5, 0)}, {"E:", fa5c, b81e0, ed40, b8790}},
        {"several lines dragged across their twins, undone and redone", {ed40, b8790, "E:", fa5c, b81e0},
         {drag(0, 0, 6, 5, 0), undo, redo, undo, redo}, {"E:", fa5c, b81e0, ed40, b8790}},
        {"the twins deleted together, then undone", {ed40, fa5c, "E:"}, {type(0, 0, {}, 6), undo}, {ed40, fa5c, "E:"}},
        {"the twins cut and pasted below", {ed40, fa5c, "E:"}, {cut(0, 6), paste(1, 0)}, {"E:", ed40, fa5c}},
        {"a twin cut and pasted twice", {ed40, fa5c, "E:"}, {cut(0, 3), paste(1, 0), paste(3, 0)},
         {fa5c, ed40, "E:", ed40}},
        {"a twin changed and changed back by hand", {ed40, fa5c},
         {type(0, 2, u"x"_s), type(0, 2, {}, 1), type(1, 2, u"y"_s)}, {ed40, fa5c + "y"}},
        {"a twin's text typed on a new line below it", {ed40, fa5c},
         {type(0, 2, u"\n"_s), type(1, 0, u"'\u7E8A"_s)}, {ed40, fa5c, fa5c}},
        {"a twin's text pasted over another line", {ed40, "E:"}, {copy(0, 2), paste_over(1, 0, 2)}, {ed40, ed40}},
        {"a line break and the start of a twin cut, undone, and pasted over that start",
         {"E:", ed40}, {Step{Step::cut, 0, 2, 2, {}, 0, 0, {}}, undo, paste_over(1, 0, 1)}, {"E:", "", ed40}},
        {"an open of the other version undone", {ed40, fa5c, "E:"}, {open({fa5c, ed40, "E:"}), undo},
         {ed40, fa5c, "E:"}},
        {"the redo of an open after a change that took a twin out", {ed40, fa5c, "E:"},
         {type(0, 0, {}, 3), open({fa5c, ed40}), undo, redo}, {fa5c, ed40}},
        {"the redo of an open after a change that took a twin out, all undone", {ed40, fa5c, "E:"},
         {type(0, 0, {}, 3), open({fa5c, ed40}), undo, redo, Step{Step::undo_all, 0, 0, 0, {}, 0, 0, {}}},
         {ed40, fa5c, "E:"}},
        {"an edited script, another version opened over it, all undone", {ed40, "E:"},
         {type(0, 2, u"x"_s), open({fa5c, "E:"}), Step{Step::undo_all, 0, 0, 0, {}, 0, 0, {}}}, {ed40, "E:"}},
        // Split, a deletion, all cut and the cut undone, the cut text pasted
        // into a line of the split line's text, typing after it; all undone.
        {"the undo sequence the edit fuzz target found", {"'\xED\x40\x87\x54"_ba, "\xFA\x4A"_ba, "\x87\x54"_ba},
         {type(0, 2, u"\n"_s), type(2, 0, {}, 1), cut(0, 9), undo, paste(3, 0), type(3, 0, u"x"_s),
          Step{Step::undo_all, 0, 0, 0, {}, 0, 0, {}}},
         {"'\xED\x40\x87\x54"_ba, "\xFA\x4A"_ba, "\x87\x54"_ba}},
        // Lines cut and pasted back, a copy of them pasted five times over,
        // all cleared and the clear undone, then a key typed over a line
        // break: the sequence the edit fuzz target found.
        {"twins pasted over and over, cleared, undone, then a key typed over a line break",
         {"\x82\xA0"_ba, ed40, "\x82\xA0"_ba, "E:"},
         Steps{Step{Step::cut, 0, 1, 6, {}, 0, 0, {}}, paste(0, 0), paste(3, 0), copy(1, 11)}
             << Steps(5, paste(3, 0))
             << Steps{Step{Step::clear, 0, 0, 0, {}, 0, 0, {}}, undo, Step{Step::keys, 3, 2, 1, u"S"_s, 0, 0, {}}},
         pasted_over_and_over()},
        {"a line split off, then all cleared and undone", {"'\xED\x40\x87\x54"_ba, "\xFA\x4A"_ba, "\x87\x54"_ba},
         {type(0, 2, u"\n"_s), type(0, 0, {}, 10), Step{Step::undo_all, 0, 0, 0, {}, 0, 0, {}}},
         {"'\xED\x40\x87\x54"_ba, "\xFA\x4A"_ba, "\x87\x54"_ba}},
    };
    return all;
}

} // namespace

void add_rows()
{
    // Qt Test wants the columns before the first row, and each row must stream its values in this
    // order and with these types.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QList<QByteArray>>("saved");

    // Ties the fixture file to lines(): if one is changed without the other, this row fails with
    // no edit involved.
    QTest::newRow("nothing done") << fixture_file() << Steps{} << file_lines();
    for (const Operation &operation : operations()) {
        for (qsizetype t = operation.first_line; t <= operation.last_line; ++t) {
            const QByteArray name = QByteArray(operation.name) + ' ' + lines()[t].name;
            const Steps steps = operation.steps(t);
            const QList<QByteArray> saved = operation.saved(t);
            QTest::newRow(name.constData()) << fixture_file() << steps << saved;
            const Step undo{Step::undo_all, 0, 0, 0, {}, 0, 0, {}};
            const Step redo{Step::redo_all, 0, 0, 0, {}, 0, 0, {}};
            // The steps are copied first, since the operator appends in place and the list is
            // needed again below. Undoing must bring back the original bytes, not merely the same
            // text.
            QTest::newRow((name + ", undone").constData()) << fixture_file() << (Steps(steps) << undo) << file_lines();
            QTest::newRow((name + ", undone and redone").constData())
                << fixture_file() << (Steps(steps) << undo << redo) << saved;
        }
    }
    // These rows bring their own file and get no undo variants; where undo matters, it is part of
    // their steps.
    for (const TwinRow &row : twin_rows())
        QTest::newRow(row.name) << body_of(row.file) << row.steps << row.saved;
}

} // namespace edit_table
