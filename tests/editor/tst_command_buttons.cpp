/*
 * Clicks the editor's command buttons in a real window and checks what the composer was asked for
 * and what then stands in the script box. A click does not return while the composer is showing,
 * so a test first sets up a driver with when_composer_shown() and then calls click_command(); the
 * driver types into the dialog and closes it from inside that call. What a driver reads goes out
 * through captured variables, and the checks on the window follow the click. Tests that need just
 * some finished line use button 8, whose O: is complete without typing.
 */
#include "composer/command_catalogue.h"
#include "composer/composer_dialog.h"
#include "tests/editor/editor_window_test.h"
#include "tests/support/loud_failure.h"
#include "tests/support/modal_wait.h"
#include "tests/support/reference_pilot.h"
#include "tests/support/test_files.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Drives the composer while the editor's click waits in its modal showing.
[[nodiscard]] std::unique_ptr<ModalAnswer> when_composer_shown(std::function<void(ComposerDialog *)> drive)
{
    // The caller keeps the returned object in a variable until its click has come back; a
    // temporary would be destroyed before the click.
    return when_modal_shown<ComposerDialog>(std::move(drive));
}

QLineEdit *input_of(ComposerDialog *composer) { return composer->findChild<QLineEdit *>(u"txt_input"_s); }

} // namespace

// The editor's command buttons: each opens the composer for its command and
// inserts the finished line at the caret.
class tst_command_buttons : public EditorWindowTest {
    Q_OBJECT
public:
    // The drivers finish the composer with Alt+E and the tests look at the focus, so the window
    // has to be active and not merely exposed.
    tst_command_buttons() : EditorWindowTest(Wait::active) {}

private slots:
    void each_button_chooses_its_catalogue_command_data();
    void each_button_chooses_its_catalogue_command();
    void each_button_composes_its_command_data();
    void each_button_composes_its_command();
    void cancelled_composition_changes_nothing_data();
    void cancelled_composition_changes_nothing();
    void composed_line_stands_on_a_line_of_its_own_data();
    void composed_line_stands_on_a_line_of_its_own();
    void composed_line_leaves_the_line_before_it_its_bytes();
    void line_replaces_a_selection_as_one_undo_step();
    void composer_is_created_once_and_reused();

private:
    // The real composer answers, driven by the test.
    void click_command(int index)
    {
        // Set before the click, which is when the editor goes to its dialogs for the composer.
        dialogs->shows_composer = true;
        auto *button = window->findChild<QPushButton *>(u"cmd_cmd_%1"_s.arg(index));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

void tst_command_buttons::each_button_chooses_its_catalogue_command_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("letter");
    // A button's index is its place in this string: 0 is the colon, 2 is R, 8 is O and 10 is #.
    // The loop's bound of 11 is the string's length without its closing zero, so a new command
    // needs both changed.
    const char16_t letters[] = u":SRWLJ'POE#";
    for (int index = 0; index < 11; ++index)
        QTest::addRow("button %d", index) << index << QString(QChar(letters[index]));
}

void tst_command_buttons::each_button_chooses_its_catalogue_command()
{
    QFETCH(int, index);
    QFETCH(QString, letter);

    const CommandEntry *command = find_command(letter);
    QVERIFY(command);
    QString heading;
    // The heading is copied out while the composer is up; Esc then closes it, which lets the click
    // return.
    const auto composer = when_composer_shown([&heading](ComposerDialog *shown) {
        heading = shown->findChild<QLabel *>(u"lbl_input"_s)->text();
        QTest::keyClick(shown, Qt::Key_Escape);
    });
    click_command(index);
    QCOMPARE(window->composer()->command(), letter);
    QCOMPARE(heading, command->heading.toString());
}

void tst_command_buttons::each_button_composes_its_command_data()
{
    QTest::addColumn<int>("index");
    // The keys for the input. Empty leaves what the composer put there, which is how W comes out
    // as W:30.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("line");

    QTest::newRow("0 label") << 0 << u"START"_s << u":START"_s;
    QTest::newRow("1 send gets its closing quote") << 1 << u"HELLO"_s << u"S:'HELLO'"_s;
    QTest::newRow("3 pause keeps its default") << 3 << QString() << u"W:30"_s;
    QTest::newRow("4 jump") << 4 << u"START"_s << u"L:START"_s;
    QTest::newRow("6 comment") << 6 << u"dial up"_s << u"'dial up"_s;
    QTest::newRow("8 hang up") << 8 << QString() << u"O:"_s;
    QTest::newRow("9 end with n") << 9 << u"1"_s << u"E:1"_s;
    QTest::newRow("10 top-left is the registration name, not the label") << 10 << u"MENU"_s << u"#MENU"_s;
}

void tst_command_buttons::each_button_composes_its_command()
{
    QFETCH(int, index);
    QFETCH(QString, typed);
    QFETCH(QString, line);

    const auto composer = when_composer_shown([typed](ComposerDialog *shown) {
        QLineEdit *input = input_of(shown);
        // A disabled input gets no keys, and an empty entry types nothing, so that a default
        // stands.
        if (input->isEnabled() && !typed.isEmpty())
            QTest::keyClicks(input, typed);
        QTest::keyClick(shown, Qt::Key_E, Qt::AltModifier);
    });
    click_command(index);

    // The box began empty, so the composed line and its break are the whole text.
    QCOMPARE(box()->toPlainText(), line + u'\n');
    QVERIFY(!window->is_saved());
    QCOMPARE(window->focusWidget(), box());
    QVERIFY(!window->composer()->isVisible());
}

void tst_command_buttons::cancelled_composition_changes_nothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc") << u"esc"_s;
    QTest::newRow("cancel button") << u"button"_s;
    QTest::newRow("title bar's close") << u"close"_s;
}

void tst_command_buttons::cancelled_composition_changes_nothing()
{
    QFETCH(QString, how);

    // A line handed over earlier must not come back on a cancel.
    {
        const auto composer =
            when_composer_shown([](ComposerDialog *shown) { QTest::keyClick(shown, Qt::Key_E, Qt::AltModifier); });
        // This leaves a finished line behind in the composer, which the check of composed_line()
        // at the end must find gone. The braces end this driver before the next one is made.
        click_command(8);
    }
    // The box gets a known text and is saved, so that a change made by the cancelled composition
    // would show both in the text and in is_saved().
    box()->clear();
    QTest::keyClicks(box(), u"abc"_s);
    dialogs->file_answers = {QDir::temp().filePath(u"tst_command_buttons.TXT"_s)};
    window->save();
    QVERIFY(window->is_saved());
    box()->moveCursor(QTextCursor::Start);

    // R is composed in several steps, so the 60 typed here is a half-finished command when the
    // composer is cancelled.
    const auto composer = when_composer_shown([how](ComposerDialog *shown) {
        QTest::keyClicks(input_of(shown), u"60"_s);
        if (how == u"esc")
            QTest::keyClick(input_of(shown), Qt::Key_Escape);
        else if (how == u"button")
            QTest::mouseClick(shown->findChild<QPushButton *>(u"cmd_ok_1"_s), Qt::LeftButton);
        else
            shown->close();
    });
    click_command(2);

    QCOMPARE(box()->toPlainText(), u"abc"_s);
    QVERIFY(window->is_saved());
    QCOMPARE(window->focusWidget(), box());
    QVERIFY(!window->composer()->composed_line());
    QFile::remove(QDir::temp().filePath(u"tst_command_buttons.TXT"_s));
}

void tst_command_buttons::composed_line_stands_on_a_line_of_its_own_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from"); // the selection, or the caret where both are equal
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("expected");
    // Where the caret ends: just past the inserted line's break. Positions count a break as one
    // character.
    QTest::addColumn<int>("caret");
    QTest::newRow("start of a line") << u"ab\ncd"_s << 3 << 3 << u"ab\nO:\ncd"_s << 6;
    QTest::newRow("end of a line") << u"ab\ncd"_s << 2 << 2 << u"ab\nO:\ncd"_s << 6;
    // The caret stands after the a, but abc is not split: O: goes in below it, at 4 to 7 with its
    // break, and the caret ends at 7.
    QTest::newRow("middle of a line: below it") << u"abc\nd"_s << 1 << 1 << u"abc\nO:\nd"_s << 7;
    // The last line has no break to go behind, so one is added: cd ends at 5, its new break at 6,
    // and O: with its break at 9. The next row has that break already and must not get a second.
    QTest::newRow("end of the last line, no break") << u"ab\ncd"_s << 5 << 5 << u"ab\ncd\nO:\n"_s << 9;
    QTest::newRow("end of the last line with a break") << u"ab\ncd\n"_s << 5 << 5 << u"ab\ncd\nO:\n"_s << 9;
    QTest::newRow("after the last break") << u"ab\ncd\n"_s << 6 << 6 << u"ab\ncd\nO:\n"_s << 9;
    QTest::newRow("empty script") << QString() << 0 << 0 << u"O:\n"_s << 3;
    QTest::newRow("empty line") << u"ab\n\ncd"_s << 3 << 3 << u"ab\nO:\n\ncd"_s << 6;
    // Taking out 4 to 7 leaves text before the caret, so a break is put in at 4, and O: with its
    // own break reaches from 5 to 8.
    QTest::newRow("selection within a line") << u"one two three"_s << 4 << 7 << u"one \nO:\n three"_s << 8;
    QTest::newRow("selection from a line's start") << u"ab\ncde"_s << 3 << 5 << u"ab\nO:\ne"_s << 6;
    // Positions 3 to 9 take in cd and ef with their breaks, so the caret is left at a line's start
    // and no further break is needed.
    QTest::newRow("selection of whole lines") << u"ab\ncd\nef\ngh"_s << 3 << 9 << u"ab\nO:\ngh"_s << 6;
}

// At a line's start the composed line goes in at the caret; with text before
// the caret it goes in below the caret's line, changing no line; either way
// one undo takes it out again.
void tst_command_buttons::composed_line_stands_on_a_line_of_its_own()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, expected);
    QFETCH(int, caret);
    // setPlainText() also clears the undo history, so the undo() below has just the composed line
    // to take back.
    box()->setPlainText(text);
    QTextCursor cursor = box()->textCursor();
    cursor.setPosition(from);
    // The first setPosition() moves the anchor along, the second leaves it behind; with from equal
    // to to this is a plain caret.
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    box()->setTextCursor(cursor);
    const auto composer =
        when_composer_shown([](ComposerDialog *shown) { QTest::keyClick(shown, Qt::Key_E, Qt::AltModifier); });
    click_command(8);

    QCOMPARE(box()->toPlainText(), expected);
    QCOMPARE(box()->textCursor().position(), caret);
    QVERIFY(!box()->textCursor().hasSelection());
    QVERIFY(!window->is_saved());
    box()->undo();
    QCOMPARE(box()->toPlainText(), text);
}

// Composed at the end of a line whose bytes have a twin, the line keeps its
// file's bytes: it is not encoded anew.
void tst_command_buttons::composed_line_leaves_the_line_before_it_its_bytes()
{
    const QString in = path(u"twins.TXT"_s);
    // ED 40 is the pair that has a twin. Encoding its character anew could choose the other pair
    // while the text looked the same, so the test compares the files' bytes and not the text.
    const QByteArray body = "S:'\xED\x40'\r\nE:\r\n"_ba;
    QVERIFY(put_file(in, reference_pilot_file(body)));
    // The first name answers the open and the second the save, so the result is read from a file
    // of its own.
    dialogs->file_answers = {in, path(u"out.TXT"_s)};
    window->open();
    QTextCursor cursor(box()->document()->firstBlock());
    cursor.movePosition(QTextCursor::EndOfBlock);
    box()->setTextCursor(cursor);
    const auto composer =
        when_composer_shown([](ComposerDialog *shown) { QTest::keyClick(shown, Qt::Key_E, Qt::AltModifier); });
    click_command(8);
    window->save();
    QCOMPARE(file_bytes(path(u"out.TXT"_s)), reference_pilot_file("S:'\xED\x40'\r\nO:\r\nE:\r\n"_ba));
}

void tst_command_buttons::line_replaces_a_selection_as_one_undo_step()
{
    QTest::keyClicks(box(), u"one two three"_s);
    QTextCursor cursor = box()->textCursor();
    // Positions 4 to 7 hold the word two; what stands around it is left as two lines, with a blank
    // at the end of the first and at the start of the second.
    cursor.setPosition(4);
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    box()->setTextCursor(cursor);

    // R through its three steps by Enter, the last finishing it.
    const auto composer = when_composer_shown([](ComposerDialog *shown) {
        // One input serves all three steps: Enter on the first keeps its 255, login: gets its
        // quotes from the composer, and FAIL is the last part. The keypad's Enter must finish as
        // Return does.
        QLineEdit *input = input_of(shown);
        QTest::keyClick(input, Qt::Key_Return);
        QTest::keyClicks(input, u"login:"_s);
        QTest::keyClick(input, Qt::Key_Return);
        QTest::keyClicks(input, u"FAIL"_s);
        QTest::keyClick(input, Qt::Key_Enter, Qt::KeypadModifier);
    });
    click_command(2);
    QCOMPARE(box()->toPlainText(), u"one \nR:255,'login:',FAIL\n three"_s);

    // The removal, the added break and the inserted line are one step, so a single undo brings the
    // word back, and the typing before it stays.
    box()->undo();
    QCOMPARE(box()->toPlainText(), u"one two three"_s);
}

void tst_command_buttons::composer_is_created_once_and_reused()
{
    // The first click makes the composer, not the window.
    QVERIFY(!window->composer());
    const auto escape = [](ComposerDialog *shown) { QTest::keyClick(shown, Qt::Key_Escape); };
    for (int round = 0; round < 2; ++round) {
        const auto composer = when_composer_shown(escape);
        click_command(round == 0 ? 1 : 5);
    }
    // A QPointer turns null when its object is deleted, so a composer made anew could not pass for
    // the first one, even at the same address.
    QPointer<ComposerDialog> first = window->composer();
    const auto composer = when_composer_shown(escape);
    click_command(7);
    QCOMPARE(window->composer(), first.data());
    QCOMPARE(window->findChildren<ComposerDialog *>().size(), 1);
}

QTEST_MAIN(tst_command_buttons)
#include "tst_command_buttons.moc"
