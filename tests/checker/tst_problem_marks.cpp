#include "checker/ui/problem_marks.h"
#include "editor/ui/editor_window.h"
#include "editor/ui/script_text_edit.h"
#include "script/script_format.h"
#include "script/script_reader.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/message_language.h"

#include <QTest>
#include <QTextBlock>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

struct Mark {
    int start;
    int end;
    QColor colour;
};

// The marks as the box paints them once the events at hand are done.
QList<Mark> wavy_marks(QPlainTextEdit &box)
{
    QCoreApplication::sendPostedEvents();
    QList<Mark> marks;
    for (const QTextEdit::ExtraSelection &selection : box.extraSelections()) {
        if (selection.format.underlineStyle() == QTextCharFormat::WaveUnderline)
            marks.append({selection.cursor.selectionStart(), selection.cursor.selectionEnd(), selection.format.underlineColor()});
    }
    return marks;
}

// The wavy marks the box holds at each paint of its viewport, as the paint starts.
class PaintWatcher : public QObject {
public:
    explicit PaintWatcher(QPlainTextEdit &box) : box_(box) { box.viewport()->installEventFilter(this); }

    QList<qsizetype> marks_at_paints;

    // Delivers what is posted (the marks' own call and the repaints) until a
    // round paints nothing, and returns how many paints that took.
    qsizetype settle()
    {
        const qsizetype before = marks_at_paints.size();
        for (int round = 0; round < 10; ++round) {
            const qsizetype painted = marks_at_paints.size();
            QCoreApplication::sendPostedEvents();
            if (marks_at_paints.size() == painted)
                break;
        }
        return marks_at_paints.size() - before;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            marks_at_paints.append(wavy_marks_now());
        return QObject::eventFilter(watched, event);
    }

private:
    qsizetype wavy_marks_now() const
    {
        qsizetype marks = 0;
        for (const QTextEdit::ExtraSelection &selection : box_.extraSelections())
            marks += selection.format.underlineStyle() == QTextCharFormat::WaveUnderline ? 1 : 0;
        return marks;
    }

    QPlainTextEdit &box_;
};

// Gives the first match, or -1 for none. A line break is one character in toPlainText(), as it is
// in the document, so the index can serve as a cursor position: in "#MENU", break, "W:300" the 300
// starts at 8.
int position_of(const QPlainTextEdit &box, QStringView text)
{
    return static_cast<int>(box.toPlainText().indexOf(text));
}

} // namespace

// The checker's marks in the editor's real script box.
class tst_problem_marks : public QObject {
    Q_OBJECT
private slots:
    // The windows speak Japanese, as the program sets at start.
    void initTestCase() { speak_japanese(); }
    void init();
    void cleanup();
    void typed_problem_is_underlined_where_it_is_data();
    void typed_problem_is_underlined_where_it_is();
    void mended_problem_loses_its_mark();
    void a_key_and_its_mark_are_painted_in_one_frame_data();
    void a_key_and_its_mark_are_painted_in_one_frame();
    void a_label_line_typed_later_mends_its_uses();
    void f8_moves_to_the_next_problem_and_shift_f8_back();
    void resting_the_mouse_shows_the_message();
    void marks_leave_the_script_and_its_saved_state_alone();
    void a_loaded_script_is_marked();
    void a_mark_far_below_an_edit_follows_it();
    void a_long_open_is_marked_and_followed_data();
    void a_long_open_is_marked_and_followed();

private:
    void type(const QString &text) { QTest::keyClicks(box(), text); }
    ScriptTextEdit *box() const { return window->script_box(); }

    FakeDialogs *dialogs = nullptr;
    EditorWindow *window = nullptr;
};

void tst_problem_marks::init()
{
    dialogs = new FakeDialogs;
    window = new EditorWindow(*dialogs);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    box()->setFocus();
}

void tst_problem_marks::cleanup()
{
    // The tool tip is shared by the whole application; left open, its text could meet the next
    // test's check.
    QToolTip::hideText();
    delete window;
    window = nullptr;
    delete dialogs;
    dialogs = nullptr;
}

void tst_problem_marks::typed_problem_is_underlined_where_it_is_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("marked");
    QTest::addColumn<bool>("error");
    QTest::newRow("an error, in red") << u"W:300"_s << u"300"_s << true;
    QTest::newRow("a warning, in another colour") << u"O:now"_s << u"now"_s << false;
}

void tst_problem_marks::typed_problem_is_underlined_where_it_is()
{
    QFETCH(QString, line);
    QFETCH(QString, marked);
    QFETCH(bool, error);
    type(u"#MENU"_s);
    QTest::keyClick(box(), Qt::Key_Return);
    type(line);
    const QList<Mark> marks = wavy_marks(*box());
    QCOMPARE(marks.size(), 1);
    QCOMPARE(marks[0].start, position_of(*box(), marked));
    QCOMPARE(marks[0].end, position_of(*box(), marked) + int(marked.size()));
    // Only the error's red is fixed here; for a warning the test asks just that the colour differs
    // from it.
    QCOMPARE(marks[0].colour == QColor(0xE0, 0x00, 0x00), error);
}

void tst_problem_marks::mended_problem_loses_its_mark()
{
    type(u"#MENU"_s);
    QTest::keyClick(box(), Qt::Key_Return);
    type(u"W:300"_s);
    QCOMPARE(wavy_marks(*box()).size(), 1);
    QTest::keyClick(box(), Qt::Key_Backspace);
    QCOMPARE(box()->toPlainText(), u"#MENU\nW:30"_s);
    QVERIFY(wavy_marks(*box()).isEmpty());
}

void tst_problem_marks::a_key_and_its_mark_are_painted_in_one_frame_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("marks");
    QTest::newRow("a key that makes a problem") << int(Qt::Key_0) << 1;
    QTest::newRow("a key that mends one") << int(Qt::Key_Backspace) << 0;
}

// The marks are set before the frame that shows the key is painted, and a
// paint sets none: a paint that set them would ask for another frame.
void tst_problem_marks::a_key_and_its_mark_are_painted_in_one_frame()
{
    QFETCH(int, key);
    QFETCH(int, marks);
    type(u"#MENU"_s);
    QTest::keyClick(box(), Qt::Key_Return);
    type(key == Qt::Key_Backspace ? u"W:300"_s : u"W:30"_s);
    PaintWatcher watcher(*box());
    watcher.settle();
    watcher.marks_at_paints.clear();

    QTest::keyClick(box(), Qt::Key(key));
    QCOMPARE(watcher.settle(), 1);
    QCOMPARE(watcher.marks_at_paints, QList<qsizetype>{marks});
    QCOMPARE(wavy_marks(*box()).size(), marks);

    // A paint with nothing changed leaves the marks and asks for no other.
    box()->viewport()->repaint();
    QCOMPARE(watcher.marks_at_paints.size(), 2);
    QCOMPARE(watcher.settle(), 0);
    QCOMPARE(wavy_marks(*box()).size(), marks);
}

void tst_problem_marks::a_label_line_typed_later_mends_its_uses()
{
    type(u"#MENU"_s);
    QTest::keyClick(box(), Qt::Key_Return);
    type(u"L:LOOP"_s);
    QTest::keyClick(box(), Qt::Key_Return);
    QCOMPARE(wavy_marks(*box()).size(), 1);
    type(u":LOO"_s);
    // The use is still undefined; the new label is unused.
    QCOMPARE(wavy_marks(*box()).size(), 2);
    type(u"P"_s);
    QVERIFY(wavy_marks(*box()).isEmpty());
}

void tst_problem_marks::f8_moves_to_the_next_problem_and_shift_f8_back()
{
    box()->setPlainText(u"#MENU\nW:1\nW:300\nE:1\nX"_s);
    box()->moveCursor(QTextCursor::Start);
    // Two of the five lines have a problem: 300 at position 12 and X at 20. With just two, one
    // more step past either end shows the wrap.
    const int seconds = position_of(*box(), u"300");
    const int unknown = position_of(*box(), u"X");

    QTest::keyClick(box(), Qt::Key_F8);
    QCOMPARE(box()->textCursor().position(), seconds);
    // Retried, since the tip need not be up yet when the key press returns.
    QTRY_COMPARE(QToolTip::text(), u"秒数は 0 から 255 までの整数で書いてください"_s);
    QTest::keyClick(box(), Qt::Key_F8);
    QCOMPARE(box()->textCursor().position(), unknown);
    QTest::keyClick(box(), Qt::Key_F8); // round to the first again
    QCOMPARE(box()->textCursor().position(), seconds);
    QTest::keyClick(box(), Qt::Key_F8, Qt::ShiftModifier);
    QCOMPARE(box()->textCursor().position(), unknown);
    QTest::keyClick(box(), Qt::Key_F8, Qt::ShiftModifier);
    QCOMPARE(box()->textCursor().position(), seconds);
    QCOMPARE(box()->toPlainText(), u"#MENU\nW:1\nW:300\nE:1\nX"_s);
}

void tst_problem_marks::resting_the_mouse_shows_the_message()
{
    box()->setPlainText(u"#MENU\nL:NOWHERE"_s);
    QTextCursor at(box()->document());
    at.setPosition(position_of(*box(), u"WHERE"));
    // cursorRect() is the thin caret before the W; two pixels to the right puts the point on the
    // letter, in the middle of the label's mark.
    const QPoint point = box()->cursorRect(at).center() + QPoint(2, 0);
    QHelpEvent help(QEvent::ToolTip, point, box()->viewport()->mapToGlobal(point));
    QCoreApplication::sendEvent(box()->viewport(), &help);
    QTRY_COMPARE(QToolTip::text(), u"ラベル「NOWHERE」を定義する「:」の行がありません"_s);
}

void tst_problem_marks::marks_leave_the_script_and_its_saved_state_alone()
{
    ReadScript script = parse_script(make_pilot_text("W:300\r\nX\r\n"_ba));
    box()->load(std::move(script));
    QVERIFY(!wavy_marks(*box()).isEmpty());
    int changes = 0;
    // Marks made by formatting the document itself would raise this signal. It is connected after
    // the load, so that only the F8 moves are counted.
    connect(box()->document(), &QTextDocument::contentsChange, this, [&changes] { ++changes; });
    const int undo_steps = box()->document()->availableUndoSteps();
    QTest::keyClick(box(), Qt::Key_F8);
    QTest::keyClick(box(), Qt::Key_F8, Qt::ShiftModifier);
    QCOMPARE(changes, 0);
    QCOMPARE(box()->document()->availableUndoSteps(), undo_steps);
    QCOMPARE(box()->body().bytes(), "W:300\r\nX\r\n"_ba);
}

void tst_problem_marks::a_loaded_script_is_marked()
{
    QByteArray body;
    for (int i = 0; i < 2000; ++i)
        body += "W:30\r\n";
    body += "W:999\r\n";
    box()->load(parse_script(make_pilot_text("#M\r\n" + body)));
    const ProblemMarks *marks = box()->findChild<ProblemMarks *>();
    QVERIFY(marks);
    QCOMPARE(marks->checker().line_count(), box()->document()->blockCount());
    QCOMPARE(marks->checker().problems().size(), 1);
    QCOMPARE(marks->checker().problems().front().line, 2001);
    // Off the screen it is not drawn until the caret takes it there.
    QVERIFY(wavy_marks(*box()).isEmpty());
    QTest::keyClick(box(), Qt::Key_F8);
    QCOMPARE(box()->textCursor().blockNumber(), 2001);
    QCOMPARE(wavy_marks(*box()).size(), 1);
}

// The duplicate's message names the line of the first definition, thousands
// of lines above it, however lines are put in and taken out between them.
void tst_problem_marks::a_mark_far_below_an_edit_follows_it()
{
    QByteArray body = "#M\r\n:A\r\nL:A\r\n";
    for (int i = 0; i < 3000; ++i)
        body += "W:30\r\n";
    body += ":A\r\n";
    box()->load(parse_script(make_pilot_text(body)));
    const ProblemMarks *marks = box()->findChild<ProblemMarks *>();
    QVERIFY(marks);
    const auto message_of_last = [&] {
        const QTextBlock last = box()->document()->lastBlock().previous();
        return marks->message_at(last.position() + 1); // on the label, after the colon
    };
    QCOMPARE(message_of_last(), u"ラベル「A」は 2 行目でも定義されています"_s);

    // Two lines typed at the top move the first definition down.
    box()->moveCursor(QTextCursor::Start);
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(box(), Qt::Key_Apostrophe);
        QTest::keyClick(box(), Qt::Key_Return);
    }
    QCOMPARE(message_of_last(), u"ラベル「A」は 4 行目でも定義されています"_s);
    // A line taken out half-way between them does not.
    QTextCursor middle(box()->document()->findBlockByNumber(1500));
    middle.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    middle.removeSelectedText();
    QCOMPARE(message_of_last(), u"ラベル「A」は 4 行目でも定義されています"_s);

    // The first definition gone, the last one is the label, and is used.
    QTextCursor first(box()->document()->findBlockByNumber(3));
    first.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    first.removeSelectedText();
    QCOMPARE(message_of_last(), QString());
    QVERIFY(marks->checker().problems().isEmpty());
}

void tst_problem_marks::a_long_open_is_marked_and_followed_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<int>("problems");
    // The file: W:999. The script kept by a cancel: W:300, and no "#" line.
    QTest::newRow("opened") << false << 1;
    QTest::newRow("cancelled half-way") << true << 2;
}

// An open over a megabyte goes into a new document; the marks must go with it.
void tst_problem_marks::a_long_open_is_marked_and_followed()
{
    QFETCH(bool, cancel);
    QFETCH(int, problems);
    // Typed before the load, so that a cancelled load has a script with two problems to keep.
    type(u"W:300"_s);
    QByteArray body = "#M\r\nW:999\r\n";
    while (body.size() < 3'000'000)
        body += "S:'A LONG SCRIPT LINE'\r\n";
    int pieces = 0;
    // The last function answers true on its second call when cancel is set, so the load stops
    // after it has begun; otherwise it answers false each time.
    const bool loaded = box()->load(parse_script(make_pilot_text(body)), [](qint64, qint64) {},
                                    [&] { return cancel && ++pieces == 2; });
    QCOMPARE(loaded, !cancel);
    const ProblemMarks *marks = box()->findChild<ProblemMarks *>();
    QVERIFY(marks);
    QCOMPARE(marks->checker().line_count(), box()->document()->blockCount());
    QCOMPARE(marks->checker().problems().size(), qsizetype(problems));

    // A problem typed afterwards is checked in the document now shown.
    box()->moveCursor(QTextCursor::Start);
    type(u"P:777,'X'"_s);
    QTest::keyClick(box(), Qt::Key_Return);
    QCOMPARE(marks->checker().problems().size(), qsizetype(problems + 1));
    // The problems stand in the top lines, in view, so all of them are drawn: 2 after the open, 3
    // after the cancel.
    QCOMPARE(wavy_marks(*box()).size(), problems + 1);
}

QTEST_MAIN(tst_problem_marks)
#include "tst_problem_marks.moc"
