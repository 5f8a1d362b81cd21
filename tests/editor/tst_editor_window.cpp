/*
 * Drives a real editor window through key presses, mouse clicks and direct calls, then checks its
 * controls, text, saved flag and written files. The dialogs object stands in for the window's
 * dialogs: a test queues answers in file_answers and message_answers, acts, and then reads the
 * recorded file_requests, messages and progress. Answers must be queued before the call that needs
 * them, in the order the dialogs come up. Files are written to a temporary folder through path(),
 * while pilot() builds the framed bytes a file should hold for a given body.
 */
#include "script/script_reader.h"
#include "tests/editor/editor_window_test.h"
#include "tests/support/carried_bytes.h"
#include "tests/support/loud_failure.h"
#include "tests/support/reference_pilot.h"
#include "tests/support/test_files.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The build has to define FIXTURES_DIR as a string literal, because QStringLiteral accepts nothing
// else.
const QString fixtures = QStringLiteral(FIXTURES_DIR);

// Returns void because QVERIFY leaves the function with a plain return when it fails; the running
// test is then marked as failed.
void write_file(const QString &path, const QByteArray &bytes)
{
    QVERIFY(put_file(path, bytes));
}

// Puts the frame around a body whose lines already end in CR LF. A body without a final break is
// accepted too: the tests pass one where the script's last line was left open.
QByteArray pilot(const QByteArray &body)
{
    return reference_pilot_file(body);
}

} // namespace

// The editor window: its layout, the saved flag, open, save, close and about.
class tst_editor_window : public EditorWindowTest {
    Q_OBJECT
private slots:
    void window_is_fixed_with_its_title_and_client_size();
    void window_stands_centred_on_the_screen();
    void controls_stand_at_their_places_data();
    void controls_stand_at_their_places();
    void tab_order_starts_at_the_close_button();
    void tab_in_the_script_moves_the_focus_on();
    void access_keys_work_from_the_script_box_data();
    void access_keys_work_from_the_script_box();
    void long_line_wraps_without_a_horizontal_scroll_bar();
    void console_caption_starts_right_of_the_picture();

    void saved_flag_follows_each_change_data();
    void saved_flag_follows_each_change();
    void clear_empties_without_a_question_and_can_be_undone();

    void save_writes_the_framed_script();
    void save_cancelled_writes_nothing();
    void open_puts_the_caret_at_the_end_of_the_text();
    void open_failure_keeps_everything_data();
    void open_failure_keeps_everything();
    void save_failure_keeps_the_flag_and_names_the_file();
    void unchanged_lines_are_written_back_byte_for_byte();
    void only_changed_lines_are_encoded_again();
    void invalid_bytes_are_reported_once_on_open();
    void unstorable_characters_stop_the_save_data();
    void unstorable_characters_stop_the_save();
    void twins_are_replaced_with_consent_data();
    void twins_are_replaced_with_consent();

    void long_work_shows_its_progress();
    void open_cancelled_from_its_progress_keeps_the_script_data();
    void open_cancelled_from_its_progress_keeps_the_script();
    void file_too_large_is_refused_with_a_message();
    void binary_file_opens_and_saves_back();

    void close_confirmation_data();
    void close_confirmation();
    void close_asks_again_after_cancel();
    void about_picture_shows_its_message();

private:
    // Sends one key event for each character, so the text takes the same way into the box as a
    // user's typing and counts as a change. Tests that need characters a keyboard would not give
    // insert them as pasted text instead.
    void type_text(const QString &text) { QTest::keyClicks(box(), text); }
};

void tst_editor_window::window_is_fixed_with_its_title_and_client_size()
{
    QCOMPARE(window->windowTitle(), u"Pelmora ＭＹオリジナルメニュー作成支援エディタ Ver1.0"_s);
    // The same size as the outer frame in the table of controls: 9435 / 15 = 629 and 5715 / 15 =
    // 381.
    QCOMPARE(window->size(), QSize(629, 381));
    // Equal limits are what keep the user from resizing the window.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    // A fixed window asks for no maximize button.
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!window->windowIcon().isNull());
    QCOMPARE(box()->toPlainText(), QString());
    QVERIFY(window->is_saved());
}

void tst_editor_window::window_stands_centred_on_the_screen()
{
    const QRect screen = window->screen()->geometry();
    const QRect outer = window->frameGeometry();
    // The centre of a QRect is rounded to whole pixels, so an odd and an even width can differ by
    // one even when the window is centred. The frame's geometry is used because it includes the
    // title bar and borders.
    QVERIFY(qAbs(outer.center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(outer.center().y() - screen.center().y()) <= 1);
}

void tst_editor_window::controls_stand_at_their_places_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container");
    // QRect serves here as a carrier for four numbers in twips, 15 to the pixel. Each number in
    // the table is a multiple of 15, so the division in the test loses nothing; keep new rows that
    // way.
    QTest::addColumn<QRect>("twips"); // left, top, width, height
    QTest::addColumn<QString>("caption");

    const auto row = [](const char *name, const char *container, int l, int t, int w, int h, const QString &caption) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(container) << QRect(l, t, w, h) << caption;
    };
    row("fm_mymenu", "frm_main", 0, 0, 9435, 5715, u"　 エディタコンソール"_s);
    row("Image1", "fm_mymenu", 0, 0, 435, 375, QString());
    row("txt_cmd", "fm_mymenu", 240, 420, 7695, 3255, QString());
    row("cmd_menu_open_0", "fm_mymenu", 7980, 420, 1395, 375, u"開く(&O)"_s);
    row("cmd_menu_open_1", "fm_mymenu", 7980, 840, 1395, 375, u"保存(&S)"_s);
    row("cmd_clear", "fm_mymenu", 7980, 3300, 1395, 375, u"クリア"_s);
    row("cmd_close_MM", "fm_mymenu", 7980, 4920, 1395, 375, u"閉じる(&C)"_s);
    row("fm", "fm_mymenu", 240, 3720, 7695, 1575, u"ｺﾏﾝﾄﾞ及び特殊文字"_s);
    row("cmd_cmd_10", "fm", 120, 360, 1455, 375, u"登録名入力"_s);
    row("cmd_cmd_0", "fm", 1620, 360, 1455, 375, u" ：(ラベル)"_s);
    row("cmd_cmd_1", "fm", 3120, 360, 1455, 375, u"S:(送信)"_s);
    row("cmd_cmd_2", "fm", 4620, 360, 1455, 375, u"R:(受信)"_s);
    row("cmd_cmd_3", "fm", 6120, 360, 1455, 375, u"W:(一時停止"_s);
    row("cmd_cmd_4", "fm", 120, 780, 2955, 375, u"L:(無条件ｼﾞｬﾝﾌﾟ)"_s);
    row("cmd_cmd_5", "fm", 3120, 780, 4455, 375, u"J:(受信文字列に応じてｼﾞｬﾝﾌﾟ）"_s);
    row("cmd_cmd_7", "fm", 120, 1200, 2955, 375, u"P:(指定文字列の表示)"_s);
    row("cmd_cmd_8", "fm", 3120, 1200, 1455, 375, u"O:(回線断)"_s);
    row("cmd_cmd_9", "fm", 4620, 1200, 1455, 375, u"E:(手順終了)"_s);
    row("cmd_cmd_6", "fm", 6120, 1200, 1455, 375, u"'(ｺﾒﾝﾄ)"_s);
}

void tst_editor_window::controls_stand_at_their_places()
{
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QRect, twips);
    QFETCH(QString, caption);

    auto *control = window->findChild<QWidget *>(name);
    QVERIFY(control);
    // A widget's geometry is relative to its parent, so the position compared next means nothing
    // unless the control sits in the expected container.
    QCOMPARE(control->parentWidget()->objectName(), container);
    // For cmd_clear this gives 7980 / 15 = 532, 3300 / 15 = 220, 1395 / 15 = 93 and 375 / 15 = 25.
    QCOMPARE(control->geometry(), QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15));
    // Buttons keep their caption as text and frames as title. A control of another type, such as
    // the picture, has no caption to compare, which is why its row leaves that column empty.
    if (auto *button = qobject_cast<QPushButton *>(control))
        QCOMPARE(button->text(), caption);
    else if (auto *frame = qobject_cast<QGroupBox *>(control))
        QCOMPARE(frame->title(), caption);
}

void tst_editor_window::tab_order_starts_at_the_close_button()
{
    // The first name is repeated at the end to show that Tab comes round to the close button again
    // after the sixteen controls.
    const QStringList order{u"cmd_close_MM"_s, u"cmd_clear"_s, u"cmd_menu_open_0"_s, u"txt_cmd"_s,
                            u"cmd_cmd_10"_s, u"cmd_cmd_9"_s, u"cmd_cmd_8"_s, u"cmd_cmd_7"_s,
                            u"cmd_cmd_6"_s, u"cmd_cmd_5"_s, u"cmd_cmd_4"_s, u"cmd_cmd_3"_s,
                            u"cmd_cmd_2"_s, u"cmd_cmd_1"_s, u"cmd_cmd_0"_s, u"cmd_menu_open_1"_s,
                            u"cmd_close_MM"_s};
    QWidget *focus = window->findChild<QWidget *>(order.first());
    QCOMPARE(window->focusWidget(), focus);
    for (qsizetype i = 1; i < order.size(); ++i) {
        focus = focus->nextInFocusChain();
        // The focus chain also holds widgets Tab does not stop at, such as labels and frames. They
        // are stepped over, so the list names just the stops a user would notice.
        while (!(focus->focusPolicy() & Qt::TabFocus))
            focus = focus->nextInFocusChain();
        QCOMPARE(focus->objectName(), order[i]);
    }
}

void tst_editor_window::tab_in_the_script_moves_the_focus_on()
{
    // Focus is given to a widget only once its window is active; without this wait,
    // QApplication::focusWidget() could still be null below.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    box()->setFocus();
    QTest::keyClick(box(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), u"cmd_cmd_10"_s);
    // Still empty, so the Tab key was used to move on and was not typed into the script.
    QCOMPARE(box()->toPlainText(), QString());
}

void tst_editor_window::access_keys_work_from_the_script_box_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifier");
    QTest::addColumn<QString>("dialog_title");

    const QString open = u"ＭＹオリジナルメニューファイルを開く"_s;
    const QString save = u"ＭＹオリジナルメニューファイルを保存"_s;
    QTest::newRow("Alt+O opens") << int(Qt::Key_O) << int(Qt::AltModifier) << open;
    QTest::newRow("Alt+S saves") << int(Qt::Key_S) << int(Qt::AltModifier) << save;
    QTest::newRow("Ctrl+O opens") << int(Qt::Key_O) << int(Qt::ControlModifier) << open;
    QTest::newRow("Ctrl+S saves") << int(Qt::Key_S) << int(Qt::ControlModifier) << save;
}

void tst_editor_window::access_keys_work_from_the_script_box()
{
    QFETCH(int, key);
    QFETCH(int, modifier);
    QFETCH(QString, dialog_title);

    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // An empty answer is a cancelled file dialog: the dialog is recorded and the command ends
    // there, so no file is needed.
    dialogs->file_answers = {std::nullopt};
    box()->setFocus();
    QTest::keyClick(box(), Qt::Key(key), Qt::KeyboardModifier(modifier));
    // An access key clicks its button the way a mouse press does: after a short animation.
    QTRY_COMPARE(dialogs->file_requests.size(), 1);
    QCOMPARE(dialogs->file_requests[0].title, dialog_title);
    QCOMPARE(box()->toPlainText(), QString());

    // The dialog may have moved the focus, so it is put back before the next key. The script is
    // empty and unchanged, so this close asks nothing and no message answer has to be queued.
    box()->setFocus();
    QTest::keyClick(box(), Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(!window->isVisible());
}

void tst_editor_window::long_line_wraps_without_a_horizontal_scroll_bar()
{
    // The line has 304 characters, far more than fit across a box 513 pixels wide (7695 / 15).
    const QString line = u"S:'"_s + QString(300, u'x') + u"'"_s;
    box()->setPlainText(line);
    QCOMPARE(box()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Wrapping may add lines to the layout but not to the document: more than one line is drawn,
    // while the block count stays 1 and the text comes back without a break in it.
    QVERIFY(box()->document()->firstBlock().layout()->lineCount() > 1);
    QCOMPARE(box()->document()->blockCount(), 1);
    QCOMPARE(box()->toPlainText(), line);
}

// The caption's two leading blanks are narrower than the picture on the
// frame's corner: drawn right after them, its first letter stood under it.
void tst_editor_window::console_caption_starts_right_of_the_picture()
{
    auto *frame = window->findChild<QGroupBox *>(u"fm_mymenu"_s);
    auto *picture = window->findChild<QLabel *>(u"Image1"_s);
    QVERIFY(frame && picture);
    // The picture covers the corner that is searched, so its own dark pixels would be taken for
    // the caption. It is hidden while the band is grabbed and shown again afterwards.
    picture->hide();
    const QImage band = frame->grab(QRect(0, 0, frame->width(), picture->height())).toImage();
    picture->show();
    int first_ink = -1;
    // Searches column by column from the left and stops at the first dark pixel, so first_ink is
    // the left edge of the drawing. With the picture 29 pixels wide from x 0, its right edge is 28
    // and the caption must start at 29 or later. If nothing dark is found, first_ink stays -1 and
    // the check fails too.
    for (int x = 0; x < band.width() && first_ink < 0; ++x) {
        for (int y = 0; y < band.height(); ++y) {
            if (qGray(band.pixel(x, y)) < 96) {
                first_ink = x;
                break;
            }
        }
    }
    QVERIFY2(first_ink > picture->geometry().right(), qPrintable(u"caption drawn from x %1"_s.arg(first_ink)));
}

void tst_editor_window::saved_flag_follows_each_change_data()
{
    // The name picks the branch in the test. Names of the file events are also taken apart there:
    // the start tells open from save, and the ending \"cancel\" tells whether the file dialog is
    // cancelled.
    QTest::addColumn<QString>("event");
    QTest::addColumn<bool>("flag");

    QTest::newRow("typing") << u"type"_s << false;
    QTest::newRow("deleting") << u"delete"_s << false;
    QTest::newRow("pasting") << u"paste"_s << false;
    QTest::newRow("cutting") << u"cut"_s << false;
    QTest::newRow("clear") << u"clear"_s << false;
    QTest::newRow("open completed") << u"open"_s << true;
    QTest::newRow("save completed") << u"save"_s << true;
    QTest::newRow("open cancelled") << u"open-cancel"_s << false;
    QTest::newRow("save cancelled") << u"save-cancel"_s << false;
}

void tst_editor_window::saved_flag_follows_each_change()
{
    QFETCH(QString, event);
    QFETCH(bool, flag);

    write_file(path(u"in.TXT"_s), pilot("A:\r\n"));
    box()->setFocus();
    type_text(u"xy"_s); // every event starts from a changed script
    QVERIFY(!window->is_saved());
    // Cutting needs a selection to act on. With all of \"xy\" selected, typing and pasting replace
    // it and Backspace removes it, so each of these events really alters the text.
    box()->selectAll();
    const auto before = box()->toPlainText();

    if (event == u"type") {
        type_text(u"z"_s);
    } else if (event == u"delete") {
        QTest::keyClick(box(), Qt::Key_Backspace);
    } else if (event == u"paste") {
        QApplication::clipboard()->setText(u"pasted"_s);
        box()->paste();
    } else if (event == u"cut") {
        box()->cut();
    } else if (event == u"clear") {
        window->clear_script();
    } else {
        // The same file serves both commands: open reads the script written above, and save writes
        // over it.
        if (event.endsWith(u"cancel"))
            dialogs->file_answers = {std::nullopt};
        else
            dialogs->file_answers = {path(u"in.TXT"_s)};
        if (event.startsWith(u"open")) {
            dialogs->message_answers = {MessageAnswer::no}; // the changed script given up
            window->open();
        } else {
            window->save();
        }
    }
    // No-change events must not have fired: the flag changes only where it should.
    if (event.startsWith(u"save") || event.endsWith(u"cancel"))
        QCOMPARE(box()->toPlainText(), before);
    QCOMPARE(window->is_saved(), flag);
}

void tst_editor_window::clear_empties_without_a_question_and_can_be_undone()
{
    // Typed text leaves the script changed and unsaved, the state in which a question would be
    // most likely.
    type_text(u"O:"_s);
    QWidget *focus = QApplication::focusWidget();
    window->clear_script();
    QCOMPARE(box()->toPlainText(), QString());
    QVERIFY(dialogs->messages.isEmpty());
    QCOMPARE(QApplication::focusWidget(), focus);
    // A single undo must bring the whole text back, so clearing has to go into the undo history as
    // one step.
    box()->undo();
    QCOMPARE(box()->toPlainText(), u"O:"_s);
}

void tst_editor_window::save_writes_the_framed_script()
{
    type_text(u"S:'A'"_s);
    QTest::keyClick(box(), Qt::Key_Return);
    type_text(u"E:"_s);
    QTest::keyClick(box(), Qt::Key_Return);
    // The name is given without an extension, and the file is looked for as script.TXT: the save
    // adds the extension itself.
    dialogs->file_answers = {path(u"script"_s)};
    window->save();

    // Each Return is written as CR LF. The script ends with a break already, so the frame's end
    // line follows directly, with no empty line between them.
    QCOMPARE(file_bytes(path(u"script.TXT"_s)), "### PILOT START ### 3\r\nS:'A'\r\nE:\r\n### PILOT END ###\r\nCHCK_01B5\r\n"_ba);
    QVERIFY(window->is_saved());
    QVERIFY(dialogs->messages.isEmpty());
}

void tst_editor_window::save_cancelled_writes_nothing()
{
    type_text(u"O:"_s);
    dialogs->file_answers = {std::nullopt};
    window->save();
    // The temporary folder must hold no file at all, which would also reveal one created before
    // the dialog was answered.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList());
    QVERIFY(!window->is_saved());
}

void tst_editor_window::open_puts_the_caret_at_the_end_of_the_text()
{
    write_file(path(u"in.TXT"_s), pilot("O:\r\nE:\r\n"));
    // The unsaved text makes the open ask first; the answer no gives it up, so that \"old\" is
    // gone from the text below.
    type_text(u"old"_s);
    dialogs->message_answers = {MessageAnswer::no};
    dialogs->file_answers = {path(u"in.TXT"_s)};
    window->open();

    QCOMPARE(box()->toPlainText(), u"O:\nE:\n"_s);
    // Here the text is six characters long, counting the two breaks, so the caret stands at
    // position 6, on the empty line after the last break.
    QCOMPARE(box()->textCursor().position(), box()->toPlainText().size());
    QVERIFY(!box()->textCursor().hasSelection());
    QCOMPARE(QApplication::focusWidget(), box());
    QVERIFY(window->is_saved());
    window->close();
    QCOMPARE(dialogs->messages.size(), 1); // the open's question; an unedited open closes without one
}

void tst_editor_window::open_failure_keeps_everything_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing file") << u"missing.TXT"_s;
    QTest::newRow("a directory") << u"folder.TXT"_s;
}

void tst_editor_window::open_failure_keeps_everything()
{
    QFETCH(QString, name);
    // Made for both rows, though only one opens it. Its name ends like a script's, so the refusal
    // has to come from what it is and not from its extension.
    QVERIFY(QDir(dir->path()).mkdir(u"folder.TXT"_s));
    type_text(u"keep me"_s);
    // Moves the caret from 7 to 6, away from both ends of the text. An open that put the old text
    // back without the caret would leave it somewhere else and be noticed.
    box()->moveCursor(QTextCursor::Left);
    const int caret = box()->textCursor().position();

    dialogs->file_answers = {path(name)};
    // Two messages come up in this order: the question about the changed script, then the failure.
    // The failure is therefore checked at index 1.
    dialogs->message_answers = {MessageAnswer::no, MessageAnswer::ok};
    window->open();

    QCOMPARE(box()->toPlainText(), u"keep me"_s);
    QCOMPARE(box()->textCursor().position(), caret);
    QVERIFY(!window->is_saved());
    QCOMPARE(dialogs->messages.size(), 2);
    QVERIFY(dialogs->messages[1].text.contains(path(name)));
    QCOMPARE(dialogs->messages[1].title, u"PELMOMEN"_s);
    QCOMPARE(dialogs->messages[1].icon, MessageIcon::critical);
}

void tst_editor_window::save_failure_keeps_the_flag_and_names_the_file()
{
    type_text(u"O:"_s);
    // The folders in this path do not exist, so the write fails whatever rights the user running
    // the test has.
    dialogs->file_answers = {path(u"no/such/folder/x.TXT"_s)};
    dialogs->message_answers = {MessageAnswer::ok};
    window->save();
    QVERIFY(!window->is_saved());
    QCOMPARE(dialogs->messages.size(), 1);
    QVERIFY(dialogs->messages[0].text.contains(path(u"no/such/folder/x.TXT"_s)));
    QCOMPARE(box()->toPlainText(), u"O:"_s);
}

void tst_editor_window::unchanged_lines_are_written_back_byte_for_byte()
{
    // The first name answers the open and the second the save, so the fixture itself is not
    // written to.
    dialogs->file_answers = {fixtures + u"/odd_bytes.TXT"_s, path(u"out.TXT"_s)};
    dialogs->message_answers = {MessageAnswer::ok}; // the notice of bytes that are not text
    window->open();
    window->save();

    const QByteArray original = file_bytes(fixtures + u"/odd_bytes.TXT"_s);
    const QByteArray body = reference_kept_lines(original);
    QCOMPARE(file_bytes(path(u"out.TXT"_s)), pilot(body));
    // The length is given because the text holds a NUL byte, where a plain literal would end: 26
    // bytes stand before it and 4 after it, 31 in all. These two checks make sure the body really
    // holds the odd bytes, as the comparison above would pass without them.
    QVERIFY(body.contains(QByteArray("nec \xED\x40 ibm \xFA\x4A ctl \x1A\x1C\x7F nul \0 end", 31)));
    QVERIFY(body.contains("lone\nfeed\r\n"_ba));
}

void tst_editor_window::only_changed_lines_are_encoded_again()
{
    dialogs->file_answers = {fixtures + u"/odd_bytes.TXT"_s, path(u"out.TXT"_s)};
    dialogs->message_answers = {MessageAnswer::ok};
    window->open();
    // A line feed without a carriage return does not end a line here. It stays inside the fourth
    // block as a carried character, so that the save can tell it from a real break.
    QCOMPARE(box()->document()->findBlockByNumber(3).text(), u"lone"_s + carried("\n") + u"feed"_s);

    // Edit the first line; break the line with invalid bytes at its end and join it again.
    QTextCursor cursor(box()->document()->findBlockByNumber(0));
    cursor.insertText(u"'"_s);
    // Breaking and joining leaves the same text but touches the line, so its old bytes can no
    // longer simply be assumed. The carried characters in the text have to bring the invalid bytes
    // back.
    cursor.setPosition(box()->document()->findBlockByNumber(1).position());
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.insertText(u"\n"_s);
    cursor.deletePreviousChar();
    window->save();
    QCOMPARE(dialogs->messages.size(), 1); // only the notice of the open

    QByteArray expected = reference_kept_lines(file_bytes(fixtures + u"/odd_bytes.TXT"_s));
    expected.prepend('\'');
    QCOMPARE(file_bytes(path(u"out.TXT"_s)), pilot(expected));
}

void tst_editor_window::invalid_bytes_are_reported_once_on_open()
{
    dialogs->file_answers = {fixtures + u"/odd_bytes.TXT"_s};
    dialogs->message_answers = {MessageAnswer::ok};
    // Runs while the message is being shown, which is the one moment to see that the text went in
    // before the notice. After open() returns, both orders would look alike.
    dialogs->on_message = [this](const MessageRequest &) {
        QVERIFY(!box()->toPlainText().isEmpty()); // the text is already shown
    };
    window->open();
    QCOMPARE(dialogs->messages.size(), 1);
    // 80, the unassigned pair 85 40, and the lead byte before the line's end.
    QVERIFY2(dialogs->messages[0].text.contains(u" 4 個"_s), qPrintable(dialogs->messages[0].text));
    QVERIFY(dialogs->messages[0].text.contains(u"2 行目"_s));
    QVERIFY(box()->document()->findBlockByNumber(1).text().contains(carried("\x80")));
    QVERIFY(window->is_saved());
}

void tst_editor_window::unstorable_characters_stop_the_save_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("named");

    // Places are counted in whole characters, not in UTF-16 units. The emoji takes two units but
    // counts once: it is the 7th character, the blank after it the 8th, and U+301C the 9th, where
    // counting units would give 10.
    QTest::newRow("seen and named by code point")
        << u"'caf\u00E9 \U0001F600 \u301C"_s
        << u"2 行目: 「\u00E9」U+00E9 (5 文字目)、「\U0001F600」U+1F600 (7 文字目)、「\u301C」U+301C (9 文字目)\n"_s;
    // Invisible: named, as nothing would show between brackets.
    QTest::newRow("zero-width space") << u"S:'a\u200Bb'"_s << u"2 行目: U+200B (5 文字目)\n"_s;
    // The no-break space stands at 3 and again at 5, but is named just once, at its first place.
    // On its own it could be replaced after a question; next to a character that has no
    // replacement, it is listed and the save stops.
    QTest::newRow("a look-alike beside an unstorable one")
        << u"'a\u00A0\u200B\u00A0"_s << u"2 行目: U+00A0 (3 文字目)、U+200B (4 文字目)\n"_s;
}

void tst_editor_window::unstorable_characters_stop_the_save()
{
    QFETCH(QString, pasted);
    QFETCH(QString, named);

    write_file(path(u"old.TXT"_s), "old"_ba);
    type_text(u"O:"_s);
    QTest::keyClick(box(), Qt::Key_Return);
    box()->insertPlainText(pasted); // pasted from elsewhere
    dialogs->file_answers = {path(u"old.TXT"_s)};
    dialogs->message_answers = {MessageAnswer::ok};
    window->save();

    // The file chosen for the save existed before, and a refused save must leave its old content
    // alone.
    QCOMPARE(file_bytes(path(u"old.TXT"_s)), "old"_ba);
    QVERIFY(!window->is_saved());
    QCOMPARE(dialogs->messages.size(), 1);
    const QString &text = dialogs->messages[0].text;
    QVERIFY2(text.contains(named), qPrintable(text));
    QVERIFY(!text.contains(u"1 行目"_s));
}

void tst_editor_window::twins_are_replaced_with_consent_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<QString>("text_after");
    QTest::addColumn<QByteArray>("file_after");
    QTest::addColumn<qsizetype>("lines_before"); // "W:5" lines before the pasted one

    // U+301C becomes U+FF5E, stored as 81 60, and U+2212 becomes U+FF0D, stored as 81 7C. The byte
    // literals are split because a hexadecimal escape would take the digit after it as part of its
    // number.
    QTest::newRow("yes replaces and saves")
        << u"1\u301C2\u22123"_s << MessageAnswer::yes << u"1\uFF5E2\uFF0D3"_s << pilot("1\x81\x60" "2\x81\x7C" "3") << qsizetype(0);
    QTest::newRow("no writes nothing") << u"1\u301C2\u22123"_s << MessageAnswer::no << u"1\u301C2\u22123"_s << "old"_ba << qsizetype(0);
    // A pasted "¥n" is the escape it was meant to be; a no-break space a space.
    QTest::newRow("yen and no-break space")
        << u"S:'a\u00A0b\u00A5n'"_s << MessageAnswer::yes << u"S:'a b\\n'"_s << pilot("S:'a b\x5Cn'") << qsizetype(0);
    // The body is written as it is made: the twin, in a later piece than the
    // first, stops that write before the file is replaced.
    const qsizetype lines = 300000;
    // Each line before the twin is 5 bytes in the file, so 300000 of them make 1,500,000 bytes,
    // well past the first 1,048,576.
    QTest::newRow("yes, the twin past the first megabyte")
        << u"1\u301C2"_s << MessageAnswer::yes << u"1\uFF5E2"_s << pilot("W:5\r\n"_ba.repeated(lines) + "1\x81\x60" "2") << lines;
    QTest::newRow("no, the twin past the first megabyte")
        << u"1\u301C2"_s << MessageAnswer::no << u"1\u301C2"_s << "old"_ba << lines;
}

void tst_editor_window::twins_are_replaced_with_consent()
{
    QFETCH(QString, pasted);
    QFETCH(MessageAnswer, answer);
    QFETCH(QString, text_after);
    QFETCH(QByteArray, file_after);
    QFETCH(qsizetype, lines_before);

    write_file(path(u"old.TXT"_s), "old"_ba);
    const QString before = u"W:5\n"_s.repeated(lines_before);
    box()->insertPlainText(before + pasted);
    dialogs->file_answers = {path(u"old.TXT"_s)};
    dialogs->message_answers = {answer};
    window->save();

    // One question covers all the twins in the script, and a yes leads to no further message.
    QCOMPARE(dialogs->messages.size(), 1);
    QCOMPARE(dialogs->messages[0].buttons, MessageButtons::yes_no);
    QCOMPARE(dialogs->messages[0].icon, MessageIcon::question);
    // After a yes the box shows the replaced characters too, so the text on screen and the file
    // agree; after a no both stay as they were.
    QVERIFY(box()->toPlainText() == before + text_after);
    QVERIFY(file_bytes(path(u"old.TXT"_s)) == file_after);
    // No half-written file is left beside it.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"old.TXT"_s});
    QCOMPARE(window->is_saved(), answer == MessageAnswer::yes);
}

void tst_editor_window::long_work_shows_its_progress()
{
    // Over 20 MB, in long lines so the test stays quick.
    const QByteArray line = "S:'"_ba + QByteArray(1000, 'x') + "\x82\xA0'\r\n"_ba;
    // A line is 3 + 1000 + 2 + 1 + 2 = 1008 bytes, and 21 * 1024 of them make 21,676,032 bytes.
    const QByteArray body = line.repeated(21 * 1024);
    write_file(path(u"big.TXT"_s), pilot(body));
    dialogs->file_answers = {path(u"big.TXT"_s), path(u"copy.TXT"_s)};
    window->open();
    QCOMPARE(dialogs->progress.size(), 1);
    QVERIFY(dialogs->progress[0]->updates > 10);
    QCOMPARE(dialogs->progress[0]->total, 2000);
    // The bar must come near its end as well as move: a count that stopped after reading would
    // stay at about half of 2000.
    QVERIFY(dialogs->progress[0]->done > 1900);
    QVERIFY(window->is_saved());

    window->save();
    QCOMPARE(dialogs->progress.size(), 2);
    QVERIFY(dialogs->progress[1]->updates > 10);
    QCOMPARE(file_bytes(path(u"copy.TXT"_s)), pilot(body));
    QVERIFY(dialogs->messages.isEmpty());
}

void tst_editor_window::open_cancelled_from_its_progress_keeps_the_script_data()
{
    QTest::addColumn<double>("cancel_at"); // of the bar: reading is its first half
    QTest::addColumn<bool>("changed");     // since the script was saved

    // With reading in the first half of the bar, 0.2 stops the open before the box is touched,
    // while 0.75 stops it with the old text already taken out, which then has to be put back.
    QTest::newRow("while reading") << 0.2 << true;
    QTest::newRow("while the text goes in") << 0.75 << true;
    // The text went out and came back: still as saved, a close asks nothing.
    QTest::newRow("saved script, while the text goes in") << 0.75 << false;
}

void tst_editor_window::open_cancelled_from_its_progress_keeps_the_script()
{
    QFETCH(double, cancel_at);
    QFETCH(bool, changed);

    // A script whose lines keep bytes no encoding gives back, then a change.
    dialogs->file_answers = {fixtures + u"/odd_bytes.TXT"_s, path(u"before.TXT"_s)};
    dialogs->message_answers = {MessageAnswer::ok};
    window->open();
    // Drops the notice of the first open, so that the counts below cover just the open that is
    // cancelled and what follows it.
    dialogs->messages.clear();
    box()->setFocus();
    // The open left the caret at the end of the text, so the typing lands on the last line and the
    // lines with odd bytes stay untouched.
    type_text(u"O:"_s);
    window->save();
    // Without a change nothing is typed after the save, and the script stays as saved.
    const QByteArray typed = changed ? "E:"_ba : QByteArray();
    type_text(QString::fromLatin1(typed));
    const QString text = box()->toPlainText();
    const int caret = box()->textCursor().position();

    const QByteArray line = "S:'"_ba + QByteArray(1000, 'x') + "'\r\n"_ba;
    write_file(path(u"big.TXT"_s), pilot(line.repeated(4 * 1024)));
    dialogs->cancel_progress_at = cancel_at;
    dialogs->file_answers = {path(u"big.TXT"_s)};
    if (changed)
        dialogs->message_answers = {MessageAnswer::no};
    window->open();
    QCOMPARE(dialogs->progress.size(), 1);
    QVERIFY(dialogs->progress[0]->cancellable);
    QCOMPARE(dialogs->messages.size(), changed ? 1 : 0); // the question before a changed script is replaced
    QCOMPARE(box()->toPlainText(), text);
    QCOMPARE(box()->textCursor().position(), caret);
    QCOMPARE(window->is_saved(), !changed);

    // Undo still knows the typing; the kept lines still keep their bytes.
    box()->undo();
    QVERIFY(box()->toPlainText() != text);
    box()->redo();
    QCOMPARE(box()->toPlainText(), text);
    dialogs->file_answers = {path(u"after.TXT"_s)};
    window->save();
    QCOMPARE(dialogs->messages.size(), changed ? 1 : 0);
    const QByteArray before = file_bytes(path(u"before.TXT"_s));
    QVERIFY(before.contains("O:\r\n### PILOT END"));
    // The typing continues the last line, whose break the frame gave it.
    const QByteArray body_before =
        before.sliced(0, before.indexOf("### PILOT END")).sliced(qstrlen("### PILOT START ### 3\r\n"));
    // chopped(2) takes off the CR LF after \"O:\", so the typed \"E:\" joins the same line as
    // \"O:E:\" and the frame closes it again. In the row without a change nothing is added, and
    // both files must hold the same bytes.
    QCOMPARE(file_bytes(path(u"after.TXT"_s)), pilot(body_before.chopped(2) + typed));

    // Not cancelled, the same open goes through, and an edit after it counts.
    dialogs->cancel_progress_at.reset();
    // The save just made leaves nothing to give up, so this open asks no question and no answer is
    // queued.
    dialogs->file_answers = {path(u"big.TXT"_s)};
    window->open();
    // The text ends with a break, which adds one empty block after the 4096 lines.
    QCOMPARE(box()->document()->blockCount(), 4 * 1024 + 1);
    QCOMPARE(box()->document()->defaultTextOption().wrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    box()->moveCursor(QTextCursor::Start);
    type_text(u"'"_s);
    // The typed quote stands before the first line's own bytes, so the body is made from the new
    // text and not from bytes kept since the open.
    QVERIFY(box()->body().bytes().startsWith("'S:'xx"));
    QVERIFY(!window->is_saved());
}

void tst_editor_window::file_too_large_is_refused_with_a_message()
{
    QFile huge(path(u"huge.TXT"_s));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    // One byte over the limit is the smallest size that must be refused.
    QVERIFY(huge.resize(largest_script_bytes + 1)); // sparse: no disk is used
    huge.close();
    type_text(u"kept"_s);

    dialogs->file_answers = {huge.fileName()};
    // The changed script is asked about first, then comes the refusal. Even after the user gave
    // the script up, it has to stay, as nothing replaced it.
    dialogs->message_answers = {MessageAnswer::no, MessageAnswer::ok};
    window->open();
    QCOMPARE(dialogs->messages.size(), 2);
    QVERIFY(dialogs->messages[1].text.contains(u"大きすぎます"_s));
    QCOMPARE(box()->toPlainText(), u"kept"_s);
    QVERIFY(!window->is_saved());
}

void tst_editor_window::binary_file_opens_and_saves_back()
{
    // Bytes of every kind, in lines of an image's or a program's lengths.
    QByteArray noise(256 * 1024, Qt::Uninitialized);
    quint32 state = 7;
    // The unsigned arithmetic wraps at 32 bits, and the fixed start value gives the same bytes on
    // each run, so a failure can be repeated. The top byte is taken because the low bits of such a
    // generator repeat after a few steps. The first step gives 3429651764, whose top byte is CC.
    for (char &c : noise) {
        state = state * 1103515245u + 12345u;
        c = char(state >> 24);
    }
    const QString binary = path(u"picture.png"_s);
    write_file(binary, noise);
    dialogs->file_answers = {binary, path(u"copy.TXT"_s)};
    dialogs->message_answers = {MessageAnswer::ok};
    window->open();
    QCOMPARE(dialogs->messages.size(), 1); // the notice of bytes that are not text
    window->save();
    // The file is not the noise itself but its lines in the frame, so the expected body is made
    // from the noise by the same rule as for the odd-bytes fixture.
    QCOMPARE(file_bytes(path(u"copy.TXT"_s)), pilot(reference_kept_lines(noise)));
}

void tst_editor_window::close_confirmation_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QList<MessageAnswer>>("answers");
    QTest::addColumn<QList<std::optional<QString>>>("save_as"); // the Save As dialog's answers
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("written");

    using Answers = QList<MessageAnswer>;
    using Names = QList<std::optional<QString>>;
    const auto yes = MessageAnswer::yes;
    QTest::newRow("unchanged: no question") << false << Answers{} << Names{} << true << false;
    QTest::newRow("cancel keeps the window") << true << Answers{MessageAnswer::cancel} << Names{} << false << false;
    QTest::newRow("no ends without saving") << true << Answers{MessageAnswer::no} << Names{} << true << false;
    QTest::newRow("yes saves and ends") << true << Answers{yes} << Names{u"out.TXT"_s} << true << true;
    // Ending here would lose the script: the recovery copy goes when the program ends.
    QTest::newRow("yes, Save As cancelled, window stays") << true << Answers{yes} << Names{std::nullopt} << false << false;
    // The second answer is the OK of the failure's message.
    QTest::newRow("yes, save fails, window stays")
        << true << Answers{yes, MessageAnswer::ok} << Names{u"missing/out.TXT"_s} << false << false;
}

void tst_editor_window::close_confirmation()
{
    QFETCH(bool, changed);
    QFETCH(QList<MessageAnswer>, answers);
    QFETCH(QList<std::optional<QString>>, save_as);
    QFETCH(bool, closed);
    QFETCH(bool, written);

    if (changed)
        type_text(u"O:"_s);
    dialogs->message_answers = answers;
    // The rows hold bare names because the temporary folder is not known when the table is built;
    // path() completes them here. An empty entry stays empty and cancels the dialog.
    for (const std::optional<QString> &name : save_as)
        dialogs->file_answers.append(name ? std::optional<QString>(path(*name)) : std::nullopt);
    // close() returns false when the window refuses to go, so the return value and the visibility
    // checked next must tell the same story.
    QCOMPARE(window->close(), closed);

    QCOMPARE(window->isVisible(), !closed);
    if (changed) {
        // Type 35: Yes, No and Cancel, Yes the default, with the question icon.
        QCOMPARE(dialogs->messages[0].text, u"■ＭＹオリジナルメニューが変更されています\n保存しますか？"_s);
        QCOMPARE(dialogs->messages[0].buttons, MessageButtons::yes_no_cancel);
        QCOMPARE(dialogs->messages[0].icon, MessageIcon::question);
        QCOMPARE(dialogs->messages[0].title, u"終了確認"_s);
    } else {
        QVERIFY(dialogs->messages.isEmpty());
    }
    // Looks for the one name that a successful row saves to; the failing row aims at a folder that
    // does not exist, so nothing may appear here either.
    QCOMPARE(QFile::exists(path(u"out.TXT"_s)), written);
    if (!closed)
        QCOMPARE(box()->toPlainText(), u"O:"_s);
}

void tst_editor_window::close_asks_again_after_cancel()
{
    type_text(u"O:"_s);
    // The first answer keeps the window, the second lets it go. Cancelling must not mark the
    // script as saved, or the second close would end without asking and lose it.
    dialogs->message_answers = {MessageAnswer::cancel, MessageAnswer::no};
    QVERIFY(!window->close());
    QVERIFY(!window->is_saved());
    QVERIFY(window->close());
    QCOMPARE(dialogs->messages.size(), 2);
}

void tst_editor_window::about_picture_shows_its_message()
{
    auto *picture = window->findChild<QLabel *>(u"Image1"_s);
    QVERIFY(picture && !picture->pixmap().isNull());
    // The label's size in the table of controls, 435 by 375 twips, is 29 by 25 pixels, so the
    // picture fills it without scaling.
    QCOMPARE(picture->pixmap().size(), QSize(29, 25));
    dialogs->message_answers = {MessageAnswer::ok};
    // The click goes to the label itself, which has no click signal of its own in Qt, so this also
    // checks that the window listens for the mouse there.
    QTest::mouseClick(picture, Qt::LeftButton);
    QCOMPARE(dialogs->messages.size(), 1);
    QCOMPARE(dialogs->messages[0].text, u"なんでもやります！ Pelmoraシリーズ"_s);
    QCOMPARE(dialogs->messages[0].buttons, MessageButtons::ok);
    QCOMPARE(dialogs->messages[0].icon, MessageIcon::none);
    QCOMPARE(dialogs->messages[0].title, u"PELMOMEN"_s);
    QVERIFY(window->is_saved());
}

// Widgets, the clipboard and the focus need a full QApplication, which this macro creates before
// the tests run.
QTEST_MAIN(tst_editor_window)
#include "tst_editor_window.moc"
