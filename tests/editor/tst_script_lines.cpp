#include "editor/script_format.h"
#include "editor/script_lines.h"
#include "tests/editor/edit_table.h"
#include "tests/support/carried_bytes.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Plays the table's steps on the line model as the text box would report
// them, keeping the text beside it to find places and what a cut took.
class ModelDriver {
public:
    explicit ModelDriver(const QByteArray &file)
    {
        ReadScript script = parse_script(file);
        text_ = script.text();
        lines_.open(std::move(script));
    }

    void run(const edit_table::Steps &steps)
    {
        using edit_table::Step;
        for (const Step &step : steps) {
            switch (step.kind) {
            case Step::type:
                done(position(step.line, step.column), step.selected, step.text);
                break;
            case Step::cut:
                clipboard_ = text_.mid(position(step.line, step.column), step.selected);
                done(position(step.line, step.column), step.selected, QString());
                break;
            case Step::paste:
                done(position(step.line, step.column), 0, clipboard_);
                break;
            case Step::undo_all:
                while (!history_.isEmpty()) {
                    const Change change = history_.takeLast();
                    apply(change.position, change.added.size(), change.removed, ScriptLines::Edit::undone);
                    redo_.prepend(change);
                }
                break;
            case Step::redo_all:
                for (const Change &change : std::as_const(redo_)) {
                    apply(change.position, change.removed.size(), change.added, ScriptLines::Edit::redone);
                    history_.append(change);
                }
                redo_.clear();
                break;
            }
        }
    }

    // Another file over the script, as the text box opens one: one change
    // that an undo takes back.
    void open_over(const QByteArray &file)
    {
        ReadScript script = parse_script(file);
        const QString text = script.text();
        history_.append({0, text_, text});
        redo_.clear();
        lines_.open(std::move(script), true);
        text_ = text;
    }

    const ScriptLines &lines() const { return lines_; }
    const QString &text() const { return text_; }

private:
    struct Change {
        qsizetype position;
        QString removed;
        QString added;
    };

    qsizetype position(qsizetype line, qsizetype column) const
    {
        qsizetype at = 0;
        for (qsizetype i = 0; i < line; ++i)
            at = text_.indexOf(u'\n', at) + 1;
        return at + column;
    }

    void done(qsizetype at, qsizetype removed, const QString &added)
    {
        history_.append({at, text_.mid(at, removed), added});
        redo_.clear();
        apply(at, removed, added, ScriptLines::Edit::typed);
    }

    void apply(qsizetype at, qsizetype removed, const QString &added, ScriptLines::Edit edit)
    {
        const qsizetype line = QStringView(text_).first(at).count(u'\n');
        const qsizetype column = at - (text_.lastIndexOf(u'\n', at - 1) + 1);
        lines_.replace(line, column, removed, added, edit);
        text_.replace(at, removed, added);
    }

    ScriptLines lines_;
    QString text_;
    QString clipboard_;
    QList<Change> history_;
    QList<Change> redo_;
};

QByteArray saved_body(const ScriptLines &lines)
{
    const ScriptBodyBuilder body = lines.body();
    return body.unstorable().isEmpty() ? body.bytes() : QByteArray("<unstorable>");
}

} // namespace

// The model of the script's lines: which lines are saved with their bytes as read.
class tst_script_lines : public QObject {
    Q_OBJECT
private slots:
    void edits_keep_the_bytes_of_untouched_lines_data() { edit_table::add_rows(); }
    void edits_keep_the_bytes_of_untouched_lines();
    void lines_of_one_text_keep_each_its_own_bytes();
    void a_change_to_the_same_text_changes_nothing();
    void unedited_until_the_text_changes();
    void a_body_read_back_keeps_its_lines();
    void lines_of_one_text_taken_out_together_come_back_in_their_order_data();
    void lines_of_one_text_taken_out_together_come_back_in_their_order();
    void an_undone_open_brings_back_the_earlier_file_s_bytes_data();
    void an_undone_open_brings_back_the_earlier_file_s_bytes();
    void undoing_every_edit_gives_back_the_file_s_bytes_data();
    void undoing_every_edit_gives_back_the_file_s_bytes();
    void a_line_joined_to_a_carried_lead_byte_is_not_stored();
};

void tst_script_lines::edits_keep_the_bytes_of_untouched_lines()
{
    QFETCH(edit_table::Steps, steps);
    QFETCH(QList<QByteArray>, saved);

    ModelDriver driver(edit_table::fixture_file());
    driver.run(steps);
    QCOMPARE(driver.lines().text(), driver.text());
    QCOMPARE(saved_body(driver.lines()), edit_table::body_of(saved));
}

// ED 40 and FA 5C read as the same character: which bytes a line keeps
// follows the line, not its text.
void tst_script_lines::lines_of_one_text_keep_each_its_own_bytes()
{
    ScriptLines lines;
    lines.open(parse_script("'\xED\x40\r\n'\xFA\x5C\r\n"_ba));
    QCOMPARE(lines.line_text(0), lines.line_text(1));

    lines.replace(1, 0, 3, QString()); // the FA 5C line cut...
    lines.replace(0, 0, 0, u"'\u7E8A\n"_s); // ...and pasted above the other
    lines.replace(2, 0, 0, u"'"_s); // and the same typed below
    lines.replace(2, 1, 0, u"\u7E8A"_s);
    QCOMPARE(saved_body(lines), "'\xFA\x5C\r\n'\xED\x40\r\n'\xFA\x5C"_ba);
}

void tst_script_lines::a_change_to_the_same_text_changes_nothing()
{
    ScriptLines lines;
    lines.open(parse_script("'\xED\x40\r\nE:\r\n"_ba));
    // A format change reports the line as removed and put in again.
    lines.replace(0, 0, 2, u"'\u7E8A"_s);
    // The range may run over the end.
    lines.replace(0, 0, 7, u"'\u7E8A\nE:\n"_s);
    QVERIFY(lines.unedited());
    QCOMPARE(saved_body(lines), "'\xED\x40\r\nE:\r\n"_ba);
}

void tst_script_lines::unedited_until_the_text_changes()
{
    ScriptLines lines;
    QVERIFY(!lines.unedited());
    QCOMPARE(lines.unedited_file(), nullptr);
    lines.open(parse_script("O:\r\n"_ba));
    QVERIFY(lines.unedited());
    QVERIFY(lines.unedited_file());
    QCOMPARE(lines.unedited_file()->line_bytes(0), "O:"_ba);
    lines.replace(1, 0, 0, u"E"_s);
    QVERIFY(!lines.unedited());
    QCOMPARE(lines.unedited_file(), nullptr);
    lines.replace(1, 0, 1, QString(), ScriptLines::Edit::undone);
    QVERIFY(!lines.unedited());
    QCOMPARE(saved_body(lines), "O:\r\n"_ba);
}

// A recovery copy's body: empty lines kept, the last without a line break.
void tst_script_lines::a_body_read_back_keeps_its_lines()
{
    ScriptLines lines;
    lines.open(parse_body("'\xED\x40\r\n\r\nE:"_ba));
    QCOMPARE(lines.line_count(), 3);
    QCOMPARE(saved_body(lines), "'\xED\x40\r\n\r\nE:"_ba);
    lines.replace(2, 2, 0, u"\n"_s);
    QCOMPARE(saved_body(lines), "'\xED\x40\r\n\r\nE:\r\n"_ba);
}

// ED 40 and FA 5C, lines of one text: each came back with the other's bytes.
void tst_script_lines::lines_of_one_text_taken_out_together_come_back_in_their_order_data()
{
    using edit_table::Step;
    QTest::addColumn<edit_table::Steps>("steps");
    QTest::addColumn<QByteArray>("saved");

    // The text is "'纊\n'纊\nE:\n": the two lines are 6 characters with their breaks.
    const Step delete_both{Step::type, 0, 0, 6, QString()};
    const Step undo{Step::undo_all, 0, 0, 0, QString()};
    const Step redo{Step::redo_all, 0, 0, 0, QString()};
    QTest::newRow("both deleted, then undone") << edit_table::Steps{delete_both, undo}
                                               << "'\xED\x40\r\n'\xFA\x5C\r\nE:\r\n"_ba;
    QTest::newRow("both cut and pasted below")
        << edit_table::Steps{{Step::cut, 0, 0, 6, QString()}, {Step::paste, 1, 0, 0, QString()}}
        << "E:\r\n'\xED\x40\r\n'\xFA\x5C\r\n"_ba;
    QTest::newRow("the whole text cleared, then undone")
        << edit_table::Steps{{Step::type, 0, 0, 9, QString()}, undo} << "'\xED\x40\r\n'\xFA\x5C\r\nE:\r\n"_ba;
    QTest::newRow("deleted, undone, redone and undone again")
        << edit_table::Steps{delete_both, undo, redo, undo} << "'\xED\x40\r\n'\xFA\x5C\r\nE:\r\n"_ba;
}

void tst_script_lines::lines_of_one_text_taken_out_together_come_back_in_their_order()
{
    QFETCH(edit_table::Steps, steps);
    QFETCH(QByteArray, saved);

    ModelDriver driver("'\xED\x40\r\n'\xFA\x5C\r\nE:\r\n"_ba);
    QCOMPARE(driver.text(), u"'\u7E8A\n'\u7E8A\nE:\n"_s);
    driver.run(steps);
    QCOMPARE(driver.lines().text(), driver.text());
    QCOMPARE(saved_body(driver.lines()), saved);
}

void tst_script_lines::an_undone_open_brings_back_the_earlier_file_s_bytes_data()
{
    QTest::addColumn<QByteArray>("earlier");
    QTest::addColumn<QByteArray>("opened");

    QTest::newRow("another text") << "'\xED\x40\r\n"_ba << "'\x87\x90\r\n"_ba;
    // Two versions of one script, saved by programs that write 纊 differently.
    QTest::newRow("the same text in other bytes") << "'\xED\x40\r\nE:\r\n"_ba << "'\xFA\x5C\r\nE:\r\n"_ba;
    QTest::newRow("the same text in other bytes, on more lines")
        << "'\xED\x40\r\n'\xFA\x5C\r\n'\xED\x40\r\n"_ba << "'\xFA\x5C\r\n'\xED\x40\r\n'\xFA\x5C\r\n"_ba;
}

void tst_script_lines::an_undone_open_brings_back_the_earlier_file_s_bytes()
{
    QFETCH(QByteArray, earlier);
    QFETCH(QByteArray, opened);
    const QString earlier_text = parse_script(earlier).text();
    const QString opened_text = parse_script(opened).text();

    ScriptLines lines;
    lines.open(parse_script(earlier));
    lines.open(parse_script(opened), true);
    QCOMPARE(saved_body(lines), opened);
    // The text box's undo of the open: the second file's text out, the first's in.
    lines.replace(0, 0, opened_text.size(), earlier_text, ScriptLines::Edit::undone);
    QCOMPARE(lines.text(), earlier_text);
    QCOMPARE(saved_body(lines), earlier);
    lines.replace(0, 0, earlier_text.size(), opened_text, ScriptLines::Edit::redone);
    QCOMPARE(saved_body(lines), opened);
    lines.replace(0, 0, opened_text.size(), earlier_text, ScriptLines::Edit::undone);
    QCOMPARE(saved_body(lines), earlier);
}

// Lines of one text in other bytes (ED 40 and FA 5C, FA 4A and 87 54): after
// any edits, undone all, each line has its own bytes again; redone, the text
// is as it was.
void tst_script_lines::undoing_every_edit_gives_back_the_file_s_bytes_data()
{
    using edit_table::Step;
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<edit_table::Steps>("steps");
    QTest::addColumn<QByteArray>("opened"); // over the script after the steps, unless empty

    const QByteArray twins = "'\xED\x40\r\n'\xFA\x5C\r\nE:\r\n"_ba;
    QTest::newRow("the twins deleted together") << twins << edit_table::Steps{{Step::type, 0, 0, 6, {}}} << QByteArray();
    QTest::newRow("the twins joined") << twins << edit_table::Steps{{Step::type, 0, 2, 1, {}}} << QByteArray();
    QTest::newRow("the twins cut and pasted back")
        << twins << edit_table::Steps{{Step::cut, 0, 0, 6, {}}, {Step::paste, 0, 0, 0, {}}} << QByteArray();
    // The line split off reads as a file line, and is not one.
    QTest::newRow("a line split off, then all cleared")
        << "'\xED\x40\x87\x54\r\n\xFA\x4A\r\n\x87\x54\r\n"_ba
        << edit_table::Steps{{Step::type, 0, 2, 0, u"\n"_s}, {Step::type, 0, 0, 10, {}}} << QByteArray();
    QTest::newRow("a file line joined on and split off again, all cut and pasted back")
        << "E:\r\n\xFA\x4A\r\n"_ba
        << edit_table::Steps{{Step::type, 0, 2, 1, {}}, {Step::type, 0, 2, 0, u"\n"_s},
                             {Step::cut, 0, 0, 5, {}}, {Step::paste, 0, 0, 0, {}}}
        << QByteArray();
    QTest::newRow("a twin changed back by hand")
        << twins << edit_table::Steps{{Step::type, 0, 2, 0, u"x"_s}, {Step::type, 0, 2, 1, {}}, {Step::type, 0, 2, 0, u"y"_s}}
        << QByteArray();
    // Two versions of one script, saved by programs that write 纊 differently.
    QTest::newRow("another version opened over it") << twins << edit_table::Steps{} << "'\xFA\x5C\r\n'\xED\x40\r\nE:\r\n"_ba;
    QTest::newRow("another version opened over it, edited")
        << "'\xED\x40\r\nE:\r\n"_ba << edit_table::Steps{{Step::type, 0, 2, 0, u"x"_s}} << "'\xFA\x5C\r\nE:\r\n"_ba;
}

void tst_script_lines::undoing_every_edit_gives_back_the_file_s_bytes()
{
    using edit_table::Step;
    QFETCH(QByteArray, file);
    QFETCH(edit_table::Steps, steps);
    QFETCH(QByteArray, opened);

    ModelDriver driver(file);
    driver.run(steps);
    if (!opened.isEmpty())
        driver.open_over(opened);
    const QString edited = driver.text();
    driver.run({{Step::undo_all, 0, 0, 0, {}}});
    QCOMPARE(driver.lines().text(), driver.text());
    QCOMPARE(saved_body(driver.lines()), file);
    driver.run({{Step::redo_all, 0, 0, 0, {}}});
    QCOMPARE(driver.lines().text(), edited);
}

// Lead byte 81 left alone at the end of a line; an @ typed after it would make
// the pair 81 40, another character when read again.
void tst_script_lines::a_line_joined_to_a_carried_lead_byte_is_not_stored()
{
    ScriptLines lines;
    lines.open(parse_script("A\x81\r\n"_ba));
    QCOMPARE(saved_body(lines), "A\x81\r\n"_ba);
    lines.replace(0, 2, 0, u"@"_s);
    const ScriptBodyBuilder body = lines.body();
    QCOMPARE(body.unstorable().size(), 1);
    QCOMPARE(body.unstorable()[0].line, 0);
    QCOMPARE(body.unstorable()[0].characters, carried("\x81"));
    lines.replace(0, 2, 0, u" "_s); // a blank between them
    QCOMPARE(saved_body(lines), "A\x81 @\r\n"_ba);
}

QTEST_GUILESS_MAIN(tst_script_lines)
#include "tst_script_lines.moc"
