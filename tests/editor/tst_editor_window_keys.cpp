/*
 * Sends keys to whichever control of the editor window has the focus and checks the text, the
 * selection and the focus that result. The tests cover Alt with a letter or digit, which must not
 * type into the script, undo and redo pressed on several controls, and a search that remembers its
 * text between keys. Answers to the search prompt and to messages are queued before the key that
 * brings them up. The window has to be active, because the keys are sent by way of the
 * application's focus widget.
 */
#include "tests/editor/editor_window_test.h"
#include "tests/support/loud_failure.h"
#include "tests/support/modal_wait.h"

#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;

// The editor window's keys beyond its access keys: Alt with a letter, undo
// and redo from anywhere in the window, and finding text.
class tst_editor_window_keys : public EditorWindowTest {
    Q_OBJECT
public:
    // QApplication::focusWidget() is null while no window of the application is active, and
    // press() sends its keys there.
    tst_editor_window_keys() : EditorWindowTest(Wait::active) {}

private slots:
    void alt_with_a_letter_types_nothing_data();
    void alt_with_a_letter_types_nothing();
    void stray_alt_e_after_the_composer_leaves_nothing();
    void undo_and_redo_work_from_anywhere_data();
    void undo_and_redo_work_from_anywhere();
    void find_selects_each_place_in_turn();
    void find_of_text_that_is_nowhere_says_so();
    void find_again_asks_first_when_nothing_was_asked();
    void find_cancelled_changes_nothing();

private:
    // Gives null for a name that no child has, so the names passed in must be the object names of
    // real controls.
    QWidget *control(const QString &name) const { return window->findChild<QWidget *>(name); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        // Goes to the control with the focus rather than to the script box, so a key works here
        // only if the window handles it from that control.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    // The lower end of the selection, whichever way it was made; without a selection it is the
    // caret's position.
    qsizetype selection_start() const { return box()->textCursor().selectionStart(); }
};

void tst_editor_window_keys::alt_with_a_letter_types_nothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");

    QTest::newRow("Alt+E") << int(Qt::Key_E) << int(Qt::AltModifier);
    QTest::newRow("Alt+X") << int(Qt::Key_X) << int(Qt::AltModifier);
    QTest::newRow("Alt+Q") << int(Qt::Key_Q) << int(Qt::AltModifier);
    QTest::newRow("Alt+Shift+E") << int(Qt::Key_E) << int(Qt::AltModifier | Qt::ShiftModifier);
    QTest::newRow("Alt+1") << int(Qt::Key_1) << int(Qt::AltModifier);
}

void tst_editor_window_keys::alt_with_a_letter_types_nothing()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);

    box()->setFocus();
    QTest::keyClicks(box(), u"ab"_s);
    press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(box()->toPlainText(), u"ab"_s);
    // Shows that the box still takes plain letters after the Alt key and that the caret still
    // stands behind ab.
    QTest::keyClicks(box(), u"c"_s);
    QCOMPARE(box()->toPlainText(), u"abc"_s);
}

void tst_editor_window_keys::stray_alt_e_after_the_composer_leaves_nothing()
{
    // Alt+E finishes "E:", and a second one, held a moment too long, arrives
    // in the script box once the composer is gone.
    dialogs->shows_composer = true;
    // Set up before compose_command(), which does not come back until the composer has closed; the
    // key has to be pressed from within that call.
    const auto composer = when_modal_shown(
        [](QWidget *shown) { QTest::keyClick(shown->focusWidget(), Qt::Key_E, Qt::AltModifier); });
    window->compose_command(9);
    QCOMPARE(window->focusWidget(), box());
    QTest::keyClick(box(), Qt::Key_E, Qt::AltModifier);
    // Just the line from the composer; an e behind it would be the second Alt+E typed as text.
    QCOMPARE(box()->toPlainText(), u"E:\n"_s);
}

void tst_editor_window_keys::undo_and_redo_work_from_anywhere_data()
{
    QTest::addColumn<QString>("focus");

    // Where クリア leaves the focus, and elsewhere.
    QTest::newRow("on the clear button") << u"cmd_clear"_s;
    QTest::newRow("on a command button") << u"cmd_cmd_10"_s;
    QTest::newRow("on the close button") << u"cmd_close_MM"_s;
    QTest::newRow("in the script box") << u"txt_cmd"_s;
}

void tst_editor_window_keys::undo_and_redo_work_from_anywhere()
{
    QFETCH(QString, focus);

    box()->setFocus();
    QTest::keyClicks(box(), u"O:"_s);
    control(focus)->setFocus();
    // Called directly instead of by a click, so the focus stays on the control the row has chosen.
    window->clear_script();
    QCOMPARE(box()->toPlainText(), QString());

    // Bringing O: back requires the clearing itself to be a step in the undo history. From here
    // the text goes O:, empty, O:, empty.
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box()->toPlainText(), u"O:"_s);
    press(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(box()->toPlainText(), QString());
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box()->toPlainText(), u"O:"_s);
    // Redo answers to two keys, Ctrl+Y and Ctrl+Shift+Z. The undo just before gives the second one
    // something to redo.
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(box()->toPlainText(), QString());
    // The keys change the script but must not pull the focus into the box.
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QVERIFY(!window->is_saved());
}

void tst_editor_window_keys::find_selects_each_place_in_turn()
{
    // "login" stands at 3, 16 and 29, in three cases.
    box()->setPlainText(u"S:'login'\nR:10,'Login:',X\nP:'LOGIN'"_s);
    box()->moveCursor(QTextCursor::Start);
    // The search starts from a button, so the focus check further down shows that finding moves it
    // into the script box.
    control(u"cmd_close_MM"_s)->setFocus();
    dialogs->input_answers = {u"login"_s};

    press(Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(dialogs->input_prompts, QStringList{u"検索する文字列を入力してください。|検索"_s});
    QCOMPARE(selection_start(), 3);
    QCOMPARE(box()->textCursor().selectedText(), u"login"_s);
    QCOMPARE(QApplication::focusWidget(), box());

    // Each search has to go on from beyond the current match, or F3 at 3 would find 3 again. The
    // steps cross the end once going forward and the start once going back.
    const QList<std::pair<Qt::KeyboardModifiers, qsizetype>> steps{
        {Qt::NoModifier, 16}, {Qt::NoModifier, 29}, {Qt::NoModifier, 3}, // round past the end
        {Qt::ShiftModifier, 29},                                          // and back past the start
        {Qt::ShiftModifier, 16}, {Qt::ShiftModifier, 3}};
    for (const auto &[modifiers, start] : steps) {
        press(Qt::Key_F3, modifiers);
        QCOMPARE(selection_start(), start);
        // The selection keeps the script's own spelling, Login or LOGIN, so it is lowered before
        // comparing.
        QCOMPARE(box()->textCursor().selectedText().toLower(), u"login"_s);
    }
    // Six presses of F3 brought up no further prompt: they reuse the text given to Ctrl+F.
    QCOMPARE(dialogs->input_prompts.size(), 1);
    QVERIFY(dialogs->messages.isEmpty());
    QVERIFY(!window->is_saved());
}

void tst_editor_window_keys::find_of_text_that_is_nowhere_says_so()
{
    box()->setPlainText(u"S:'login'"_s);
    box()->moveCursor(QTextCursor::End);
    dialogs->input_answers = {u"pass"_s};
    // One answer is for the message after Ctrl+F and one for that after F3.
    dialogs->message_answers = {MessageAnswer::ok, MessageAnswer::ok};
    press(Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(dialogs->messages.size(), 1);
    QCOMPARE(dialogs->messages[0].text, u"「pass」は見つかりませんでした。"_s);
    // The script has nine characters and the caret was put at its end, so a search without a match
    // leaves it alone.
    QCOMPARE(box()->textCursor().position(), 9);
    QVERIFY(!box()->textCursor().hasSelection());

    // Just one search text was queued, so F3 has to remember it even though it was not found.
    press(Qt::Key_F3);
    QCOMPARE(dialogs->messages.size(), 2);
}

void tst_editor_window_keys::find_again_asks_first_when_nothing_was_asked()
{
    box()->setPlainText(u"a\nb\nb"_s);
    dialogs->input_answers = {u"B"_s};
    press(Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(dialogs->input_prompts.size(), 1);
    // The b's stand at 2 and 4 and the caret at 0. Going back from there would wrap round to 4, so
    // 2 shows that the first search runs forward even when Shift+F3 started it. It also finds b
    // for B.
    QCOMPARE(selection_start(), 2);
}

void tst_editor_window_keys::find_cancelled_changes_nothing()
{
    box()->setPlainText(u"abc"_s);
    box()->moveCursor(QTextCursor::End);
    control(u"cmd_clear"_s)->setFocus();
    dialogs->input_answers = {QString(), QString()}; // Cancel, twice
    press(Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(dialogs->input_prompts.size(), 1);
    QVERIFY(dialogs->messages.isEmpty());
    // The caret stays at 3, the end of abc, and the focus stays on the button: a cancelled prompt
    // must not move either.
    QCOMPARE(box()->textCursor().position(), 3);
    QCOMPARE(QApplication::focusWidget()->objectName(), u"cmd_clear"_s);
    // Takes the second queued Cancel. Had the first one been remembered as a search text, no new
    // prompt would appear.
    press(Qt::Key_F3); // still nothing to find again: asks
    QCOMPARE(dialogs->input_prompts.size(), 2);
}

QTEST_MAIN(tst_editor_window_keys)
#include "tst_editor_window_keys.moc"
