// The composer dialog's showing, keys, special characters and control codes.
#include "common/ui/qt_platform_dialogs.h"
#include "composer/command_catalogue.h"
#include "composer_harness.h"
#include "tests/support/loud_failure.h"
#include "tests/support/modal_wait.h"
#include "tests/support/message_language.h"

#include <QApplication>
#include <QGroupBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

// Drives the composer dialog with real key and mouse events and compares what it shows, which step
// it is at and which line it hands over. Most tests show the dialog for a letter, act on it
// through the harness and read the labels and boxes back; a few run it modally, with the input
// queued beforehand. QtTest calls init before and cleanup after each row, so a row starts with a
// dialog of its own. Focus and activation are part of what is checked, so the windows must really
// become active.
class tst_composer_dialog : public QObject {
    Q_OBJECT
private slots:
    // The windows speak Japanese, as the program sets at start.
    void initTestCase() { speak_japanese(); }
    void init();
    void cleanup();

    void set_up_shows_the_command_data();
    void set_up_shows_the_command();
    void second_showing_after_a_cancelled_wait_starts_clean();
    void title_stays_form1_for_every_command();
    void set_up_is_not_rerun_by_reactivation();
    void set_up_is_not_rerun_by_a_real_input_box();
    void each_showing_is_centred_on_the_screen();
    void compose_returns_once_the_line_is_handed_over();
    void keys_queued_behind_the_end_go_nowhere_data();
    void keys_queued_behind_the_end_go_nowhere();

    void esc_clicks_cancel_from_anywhere_data();
    void esc_clicks_cancel_from_anywhere();
    void alt_e_clicks_finish_from_anywhere_data();
    void alt_e_clicks_finish_from_anywhere();
    void alt_with_another_letter_types_nothing_data();
    void alt_with_another_letter_types_nothing();
    void enter_never_clicks_a_button_data();
    void enter_never_clicks_a_button();

    void special_character_goes_to_the_end_of_the_input_data();
    void special_character_goes_to_the_end_of_the_input();
    void control_code_answers_data();
    void control_code_answers();
    void special_characters_keep_their_state_through_the_steps_data();
    void special_characters_keep_their_state_through_the_steps();

private:
    // Held by pointer so that cleanup can destroy the dialog before it looks for leftover windows,
    // and init can build a new one for the next row.
    std::unique_ptr<ComposerHarness> h;

    // The composer as its first step shows it; special: the special characters can be used.
    void expect_first_step(const QString &indicator, const QString &prompt, const QString &input,
                           const QString &line, bool special);
};

void tst_composer_dialog::init()
{
    fail_on_warnings();
    h = std::make_unique<ComposerHarness>();
}

// The harness has to go first, since its dialog is itself a top-level widget. What is still listed
// afterwards is a window that the test or the dialog left behind.
void tst_composer_dialog::cleanup()
{
    h.reset();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_composer_dialog::set_up_shows_the_command_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("indicator");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("special");
    QTest::addColumn<bool>("input_enabled");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("help");

    // R and J both begin by asking for a waiting time, so their rows share this prompt.
    const QString seconds = u"文字列が送信されてくるのを待つ時間"_s;
    QTest::newRow("wait: three steps, default seconds")
        << u"R"_s << u"受信待ち"_s << u"１／３"_s << u"255"_s << u"R:"_s << true << true << u"txt_input"_s << seconds
        << u"R:秒数,文字列,［ラベル］"_s
        << QStringList{u"　指定された文字列が送信されてくるのを待ちます。"_s,
                       u"　秒数は送信されてくるのを待つ時間で範囲は0-255です。"_s,
                       u"　指定文字列を受信したら次の行に進みます。"_s,
                       u"　待ち時間以内に文字列を受信できない場合はラベルにジャンプします。"_s};
    // J shows a plain number instead of "１／３", as its catalogue entry has no indicators: the user
    // may add further string and label pairs, so there is no fixed total.
    QTest::newRow("jump by string: numbered inputs")
        << u"J"_s << u"受信した文字列によりジャンプ"_s << u"１"_s << u"255"_s << u"J:"_s << true << true
        << u"txt_input"_s << seconds << u"J:秒数,文字列,ラベル[;文字列,ラベル..."_s
        << QStringList{u"　指定された文字列が送信されてくるのを待ち、その文字列によりジャンプ先を変えます。"_s,
                       u"　指定できるジャンプ先は10カ所までです。"_s,
                       u"　指定文字列を受信できないときは次の行に進みます。"_s};
    QTest::newRow("label: letter alone, no special characters")
        << u":"_s << u"ラベル名"_s << u"１／１"_s << QString() << u":"_s << false << true << u"txt_input"_s
        << u"ラベル名を入力してください"_s << u":ラベル名"_s
        << QStringList{u"　Ｒ、Ｊ、Ｌコマンドでジャンプするラベル名を入力します。"_s,
                       u"　ラベル名が重複しないように注意して下さい。"_s};
    // The quote is already open in the line here and is closed on finishing: typing HELLO hands
    // over S:'HELLO'.
    QTest::newRow("send: opened string")
        << u"S"_s << u"送信文字列"_s << u"１／１"_s << QString() << u"S:'"_s << true << true << u"txt_input"_s
        << u"送信する文字列を入力して下さい。"_s << u"S:送信文字列"_s
        << QStringList{u"　入力された文字列を送信します。"_s,
                       u"　パソコン通信のコマンド文字列を送信する場合　S:'GO FZAURUS\\n'　のように送信文字列の最後に \\n(改行)をつけてください。"_s};
    // With the input disabled there is nothing to type into, and a disabled widget cannot hold the
    // focus, so the focus is expected on the finish button.
    QTest::newRow("hang up: no input")
        << u"O"_s << u"強制回線切断"_s << u"１／１"_s << QString() << u"O:"_s << false << false << u"cmd_ok_0"_s
        << u"強制回線切断にパラメータはありません。"_s << u"O:"_s
        << QStringList{u"　強制的に電話回線を切断します。"_s, u"　切断後は初期画面に戻ります。"_s};
    QTest::newRow("pause: default seconds, no special characters")
        << u"W"_s << u"一時停止"_s << u"１／１"_s << u"30"_s << u"W:"_s << false << true << u"txt_input"_s
        << u"一時停止する時間を入力して下さい 0-255"_s << u"W:秒数"_s
        << QStringList{u"　指定された秒数一時停止します。"_s, u"　指定時間経過後は次の行に進みます。"_s};
    QTest::newRow("jump")
        << u"L"_s << u"無条件ジャンプ"_s << u"１／１"_s << QString() << u"L:"_s << false << true << u"txt_input"_s
        << u"ジャンプ先のラベル名を入力して下さい"_s << u"L:ラベル"_s
        << QStringList{u"　指定されたラベルに無条件にジャンプします。"_s};
    QTest::newRow("comment: quote alone")
        << u"'"_s << u"コメント"_s << u"１／１"_s << QString() << u"'"_s << false << true << u"txt_input"_s
        << u"コメントを入力して下さい"_s << u"'コメント"_s << QStringList{u"　文字列をコメントとして扱います。"_s};
    QTest::newRow("show a string: two steps, no special characters")
        << u"P"_s << u"指定文字列の表示"_s << u"１／２"_s << u"30"_s << u"P:"_s << false << true << u"txt_input"_s
        << u"文字列の表示時間"_s << u"P:秒数,文字列"_s
        << QStringList{u"　指定された文字列を指定秒数表示します。"_s, u"　画面にウィンドウを開き表示します。"_s};
    QTest::newRow("end of the procedure")
        << u"E"_s << u"手順の終了"_s << u"１／１"_s << QString() << u"E:"_s << false << true << u"txt_input"_s
        << u"Niftyの場合のみパラメータを入力します"_s << u"E:[n]"_s
        << QStringList{u"　手順を終了します。"_s, u"　NiftyServeのときのみ、n が有効になります。"_s,
                       u"　(n=0)通信画面に戻ります。(n=1)トップメニューに戻ります。"_s};
    QTest::newRow("registration name: letter alone")
        << u"#"_s << u"Ｍｙオリジナルメニュー登録名"_s << u"１／１"_s << QString() << u"#"_s << false << true
        << u"txt_input"_s << u"オリジナルメニュー名を入力して下さい。"_s << u"#登録名"_s
        << QStringList{u"　Ｍｙオリジナルメニューの登録名を入力します。"_s, u"　全角で１８文字以内で入力して下さい。"_s,
                       u"　登録名は、ザウルスネットのＭｙｵﾘｼﾞﾅﾙﾒﾆｭｰ作成「登録名リスト」に表示されます。"_s};
}

void tst_composer_dialog::set_up_shows_the_command()
{
    QFETCH(QString, letter);
    QFETCH(QString, heading);
    QFETCH(QString, indicator);
    QFETCH(QString, input);
    QFETCH(QString, line);
    QFETCH(bool, special);
    QFETCH(bool, input_enabled);
    QFETCH(QString, focus);
    QFETCH(QString, prompt);
    QFETCH(QString, format);
    QFETCH(QStringList, help);

    // Leave traces of another command first: the set-up must overwrite them.
    h->show(u"P"_s);
    // Enter accepts the default seconds and moves P to its second step, so the indicator, prompt
    // and line differ from a first step before the junk is typed. P also leaves the special
    // characters disabled, which R, J and S have to undo.
    h->act(u"enter"_s);
    h->act(u"type junk"_s);
    h->act(u"cancel"_s);

    h->show(letter);
    QCOMPARE(h->label(u"lbl_input"_s), heading);
    QCOMPARE(h->label(u"lbl_no"_s), indicator);
    QCOMPARE(h->label(u"lbl_step"_s), prompt);
    QCOMPARE(h->label(u"lbl_format"_s), format);
    QCOMPARE(h->label(u"lbl_comments"_s), help.join(u"\r\n"_s));
    QCOMPARE(h->input()->text(), input);
    QCOMPARE(h->input()->selectedText(), input); // typing replaces the default
    QCOMPARE(h->line()->text(), line);
    QCOMPARE(h->input()->isEnabled(), input_enabled);
    QCOMPARE(h->child(u"fm_tokusyu"_s)->isEnabled(), special);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(h->child(u"cmd_string_"_s + QString::number(i))->isEnabled(), special);
    // The focus widget is null when no window of the program is active. This check stops the test
    // there, before the name is read through the pointer.
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
}

// Cancels R in its second step, with a line begun and a special character in the input, then shows
// P and R again. P expects the special characters disabled and R enabled, so the return to R also
// shows that the state is switched back and not only switched off.
void tst_composer_dialog::second_showing_after_a_cancelled_wait_starts_clean()
{
    h->show(u"R"_s);
    for (const QString &action : {u"replace 60"_s, u"enter"_s, u"type login:"_s, u"special 0"_s, u"cancel"_s})
        h->act(action);
    // Zero means that no R command is being composed; the steps themselves count from 1.
    // Cancelling must bring the counter back to zero, and the next showing sets it to 1.
    QCOMPARE(h->dialog.steps().r_step(), int(0));

    h->show(u"P"_s);
    QCOMPARE(h->dialog.steps().p_step(), int(1));
    expect_first_step(u"１／２"_s, u"文字列の表示時間"_s, u"30"_s, u"P:"_s, false);
    h->act(u"cancel"_s);

    h->show(u"R"_s);
    QCOMPARE(h->dialog.steps().r_step(), int(1));
    expect_first_step(u"１／３"_s, u"文字列が送信されてくるのを待つ時間"_s, u"255"_s, u"R:"_s, true);
}

// A failed QCOMPARE returns from this helper only. The failure is recorded, but the calling test
// goes on with its next line.
void tst_composer_dialog::expect_first_step(const QString &indicator, const QString &prompt, const QString &input,
                                      const QString &line, bool special)
{
    QCOMPARE(h->label(u"lbl_no"_s), indicator);
    QCOMPARE(h->label(u"lbl_step"_s), prompt);
    QCOMPARE(h->input()->text(), input);
    QCOMPARE(h->line()->text(), line);
    QCOMPARE(h->child(u"fm_tokusyu"_s)->isEnabled(), special);
}

void tst_composer_dialog::title_stays_form1_for_every_command()
{
    for (const CommandEntry &entry : command_catalogue()) {
        h->show(entry.letter.toString());
        // The title is read after Enter, so a title changed on taking a step would be noticed as
        // well as one changed by the set-up. The command's own heading belongs in lbl_input.
        h->act(u"enter"_s);
        QCOMPARE(h->dialog.windowTitle(), u"Form1"_s);
        h->act(u"cancel"_s);
    }
}

// The set-up belongs to a showing and not to an activation. If it ran again when the user comes
// back from another window, the line would fall back to R: and the input to 255, and the work done
// so far would be lost.
void tst_composer_dialog::set_up_is_not_rerun_by_reactivation()
{
    h->show(u"R"_s);
    h->act(u"replace 60"_s);
    h->act(u"enter"_s);
    h->act(u"type log"_s);

    // Activation is passed on by the window system and takes time, so each change is waited for.
    // Without the first wait the dialog might never lose its activation, and the test would prove
    // nothing.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    h->dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&h->dialog));

    QCOMPARE(h->line()->text(), u"R:60,'"_s);
    QCOMPARE(h->input()->text(), u"log"_s);
    QCOMPARE(h->label(u"lbl_no"_s), u"２／３"_s);
    QCOMPARE(h->dialog.steps().r_step(), int(2));
}

// Uses the real platform dialogs and a composer of its own, because the harness's dialog gets its
// answers from the fake ones. A real modal box takes the activation away and gives it back when it
// closes, which must not start the set-up again.
void tst_composer_dialog::set_up_is_not_rerun_by_a_real_input_box()
{
    QtPlatformDialogs real_dialogs;
    ComposerDialog dialog(real_dialogs);
    dialog.set_command(u"S"_s);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto *input = dialog.findChild<QLineEdit *>(u"txt_input"_s);
    ComposerHarness::type(input, u"A"_s);

    // Answers the real input box once it is open.
    const auto input_box = when_modal_shown<QInputDialog>([](QInputDialog *box) {
        auto *field = box->findChild<QLineEdit *>();
        ComposerHarness::type(field, u"27"_s);
        QTest::keyClick(field, Qt::Key_Return);
    });
    QTest::mouseClick(dialog.findChild<QPushButton *>(u"cmd_string_3"_s), Qt::LeftButton);
    // Makes sure that the box was really opened and answered, before the activation and the texts
    // are checked.
    QVERIFY(input_box->answered());
    dialog.activateWindow(); // what the window system does when the box closes
    QVERIFY(QTest::qWaitForWindowActive(&dialog));

    QVERIFY(dialog.isVisible());
    QCOMPARE(input->text(), u"A\\27"_s);
    // The code went into the input, and the line stays as it was until the step is taken. Enter
    // then joins the two and closes the quote: S:' and A\27 become S:'A\27'.
    QCOMPARE(dialog.findChild<QLineEdit *>(u"lbl_cmd"_s)->text(), u"S:'"_s);
    QTest::keyClick(input, Qt::Key_Return);
    QCOMPARE(dialog.composed_line().value_or(QString()), u"S:'A\\27'"_s);
}

// Shows the dialog twice and moves it into the corner in between, so that the second round fails
// if only the first showing places it. The frame is measured with its borders and title bar. With
// a screen 800 wide and a frame of 301, the left edge is expected 249 from the screen's, as the
// division drops the half.
void tst_composer_dialog::each_showing_is_centred_on_the_screen()
{
    for (int showing = 0; showing < 2; ++showing) {
        h->show(u"W"_s);
        const QRect screen = h->dialog.screen()->geometry();
        const QRect outer = h->dialog.frameGeometry();
        QCOMPARE(outer.left(), screen.left() + (screen.width() - outer.width()) / 2);
        QCOMPARE(outer.top(), screen.top() + (screen.height() - outer.height()) / 2);
        h->act(u"cancel"_s);
        h->dialog.move(screen.topLeft()); // where the user might have dragged it
    }
}

void tst_composer_dialog::compose_returns_once_the_line_is_handed_over()
{
    // compose does not return while the dialog is open, so the input must be queued beforehand. A
    // timer of 0 fires once the event loop inside compose is running, at which point the dialog
    // must be visible.
    QTimer::singleShot(0, &h->dialog, [this] {
        QVERIFY(h->dialog.isVisible());
        h->act(u"type HELLO"_s);
        h->act(u"enter"_s);
    });
    QCOMPARE(h->dialog.compose(u"S"_s).value_or(u"(nothing)"_s), u"S:'HELLO'"_s);

    QTimer::singleShot(0, &h->dialog, [this] { h->act(u"cancel"_s); });
    QCOMPARE(h->dialog.compose(u"R"_s).value_or(u"(nothing)"_s), u"(nothing)"_s);
}

namespace {

// Queues a key press and release for the widget, as the window system does
// when keys arrive faster than the program takes them.
void post_key(QWidget *to, Qt::Key key, const QString &text = {})
{
    // postEvent takes ownership of the event and deletes it after delivery, so it must come from
    // new and must not be deleted here. Posting returns at once, which lets a whole series queue
    // up before the first key is handled.
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

// "<Return>" and "<Escape>" are keys, anything else text typed a character at a time.
void post_keys(QWidget *to, const QStringList &keys)
{
    // Letter key codes are those of the upper-case characters, while the text keeps the case as
    // typed: "a" is sent as Key_A with the text "a". The two marked keys carry no text.
    for (const QString &key : keys) {
        if (key == u"<Return>")
            post_key(to, Qt::Key_Return);
        else if (key == u"<Escape>")
            post_key(to, Qt::Key_Escape);
        else
            for (QChar c : key)
                post_key(to, Qt::Key(QChar(c).toUpper().unicode()), QString(c));
    }
}

} // namespace

void tst_composer_dialog::keys_queued_behind_the_end_go_nowhere_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("handed");

    // Each used to run the finish again on the hidden dialog: :ABAB, S:'HELLOHELLOHELLO',
    // P:10,'WAIT'' and, for the Esc, nothing at all.
    QTest::newRow("label, one Enter too many")
        << u":"_s << QStringList{u"AB"_s, u"<Return>"_s, u"<Return>"_s} << u":AB"_s;
    QTest::newRow("send, two Enters too many")
        << u"S"_s << QStringList{u"HELLO"_s, u"<Return>"_s, u"<Return>"_s, u"<Return>"_s} << u"S:'HELLO'"_s;
    // The first characters replace the selected default of 30, so the seconds become 10. The first
    // Enter takes that step, the second finishes with WAIT, and the third is the one that must be
    // lost.
    QTest::newRow("show a string, one Enter too many")
        << u"P"_s << QStringList{u"10"_s, u"<Return>"_s, u"WAIT"_s, u"<Return>"_s, u"<Return>"_s}
        << u"P:10,'WAIT'"_s;
    QTest::newRow("label, then Esc")
        << u":"_s << QStringList{u"LOST"_s, u"<Return>"_s, u"<Escape>"_s} << u":LOST"_s;
    // The first Enter accepts the default 30 and ends the composition. The 9 and the Enter behind
    // it come too late to alter either the line handed over or the hidden input.
    QTest::newRow("pause, then typing and Enter")
        << u"W"_s << QStringList{u"<Return>"_s, u"9"_s, u"<Return>"_s} << u"W:30"_s;
    // The Esc comes first, so the late Enter must not turn the cancelled X into a finished line.
    QTest::newRow("cancel, then Enter")
        << u"S"_s << QStringList{u"X"_s, u"<Escape>"_s, u"<Return>"_s} << QString();
}

void tst_composer_dialog::keys_queued_behind_the_end_go_nowhere()
{
    QFETCH(QString, letter);
    QFETCH(QStringList, keys);
    QFETCH(QString, handed);

    // Only the command is set here, as exec shows the dialog itself. The keys are posted before
    // it, so the ones behind the end are already waiting when the dialog closes.
    h->dialog.set_command(letter);
    post_keys(h->input(), keys);
    // A composition that never ends would keep exec() waiting.
    QTimer::singleShot(10000, &h->dialog, [this] {
        if (h->dialog.isVisible())
            h->dialog.done(QDialog::Rejected);
    });
    h->dialog.exec();
    // The texts are noted before the leftover events are delivered and compared afterwards. A
    // hidden dialog that still took keys would alter one of them even if the line handed over
    // stayed the same.
    const QString input_after = h->input()->text();
    const QString line_after = h->line()->text();
    QCoreApplication::sendPostedEvents(); // whatever exec() left queued
    QCOMPARE(h->handed(), handed);
    QVERIFY(!h->dialog.isVisible());
    QCOMPARE(h->input()->text(), input_after);
    QCOMPARE(h->line()->text(), line_after);

    // The next showing takes keys again.
    h->show(u":"_s);
    h->act(u"type NEXT"_s);
    h->act(u"enter"_s);
    QCOMPARE(h->handed(), u":NEXT"_s);
}

// Shared by the Esc and Alt+E tests. The places differ in what they do with a key themselves: the
// boxes take text and the buttons react to keys of their own, yet the shortcut must work the same
// from each.
static void add_focus_rows()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("in the input") << u"txt_input"_s;
    QTest::newRow("in the line box") << u"lbl_cmd"_s;
    QTest::newRow("on next step") << u"cmd_next"_s;
    QTest::newRow("on a special character") << u"cmd_string_4"_s;
    QTest::newRow("on the finish button") << u"cmd_ok_0"_s;
}

void tst_composer_dialog::esc_clicks_cancel_from_anywhere_data() { add_focus_rows(); }

void tst_composer_dialog::esc_clicks_cancel_from_anywhere()
{
    QFETCH(QString, focus);
    // A line is finished first so that there is something to clear. Without it, the check below
    // for no composed line would pass even if Esc left an earlier result in place.
    h->show(u"S"_s);
    h->act(u"type before"_s);
    h->act(u"finish"_s);
    QCOMPARE(h->handed(), u"S:'before'"_s);
    h->show(u"J"_s);
    h->act(u"enter"_s);
    h->act(u"type YES"_s);
    // The spies are made after the preparing steps and so count only what Esc causes. Cancelling
    // must go through the button's click, which also sets the step counter back, and must not
    // reach the finish button.
    QSignalSpy cancel(h->child<QPushButton>(u"cmd_ok_1"_s), &QPushButton::clicked);
    QSignalSpy finish(h->child<QPushButton>(u"cmd_ok_0"_s), &QPushButton::clicked);
    h->child(focus)->setFocus();
    h->press(Qt::Key_Escape);
    QCOMPARE(cancel.size(), 1);
    QCOMPARE(finish.size(), 0);
    QVERIFY(!h->dialog.isVisible());
    QVERIFY(!h->dialog.composed_line());
    QCOMPARE(h->dialog.steps().j_step(), int(0));
}

void tst_composer_dialog::alt_e_clicks_finish_from_anywhere_data() { add_focus_rows(); }

void tst_composer_dialog::alt_e_clicks_finish_from_anywhere()
{
    QFETCH(QString, focus);
    h->show(u"S"_s);
    h->act(u"type HELLO"_s);
    QSignalSpy finish(h->child<QPushButton>(u"cmd_ok_0"_s), &QPushButton::clicked);
    h->child(focus)->setFocus();
    h->press(Qt::Key_E, Qt::AltModifier);
    QCOMPARE(finish.size(), 1);
    QVERIFY(!h->dialog.isVisible());
    // The exact text also shows that the shortcut's letter was not typed into the focused box
    // before the finish ran; that would have given S:'HELLOe' or the like.
    QCOMPARE(h->handed(), u"S:'HELLO'"_s);
}

void tst_composer_dialog::alt_with_another_letter_types_nothing_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("input box") << u"txt_input"_s;
    QTest::newRow("command line box") << u"lbl_cmd"_s;
}

void tst_composer_dialog::alt_with_another_letter_types_nothing()
{
    QFETCH(QString, box);
    h->show(u"S"_s);
    h->act(u"type HELLO"_s);
    auto *edit = h->child<QLineEdit>(box);
    const QString before = edit->text();
    edit->setFocus();
    // None of these letters may be typed, nor may it finish or cancel: the box keeps its text and
    // the dialog stays open.
    for (Qt::Key key : {Qt::Key_X, Qt::Key_Q, Qt::Key_S})
        h->press(key, Qt::AltModifier);
    QCOMPARE(edit->text(), before);
    QVERIFY(h->dialog.isVisible());
}

void tst_composer_dialog::enter_never_clicks_a_button_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("j_step"); // after Enter and keypad Enter
    // J starts at step 1. Return moves it to 2 and the keypad's Enter to 3; with the focus
    // elsewhere both keys are ignored and it stays at 1.
    QTest::newRow("in the input: takes two steps") << u"txt_input"_s << int(3);
    QTest::newRow("in the line box") << u"lbl_cmd"_s << int(1);
    QTest::newRow("on next step") << u"cmd_next"_s << int(1);
    QTest::newRow("on the finish button") << u"cmd_ok_0"_s << int(1);
    QTest::newRow("on the cancel button") << u"cmd_ok_1"_s << int(1);
    // A button that had the focus must not stay the default one.
    QTest::newRow("in the input after tabbing through the buttons") << u"visit buttons"_s << int(3);
}

void tst_composer_dialog::enter_never_clicks_a_button()
{
    QFETCH(QString, focus);
    QFETCH(int, j_step);
    h->show(u"J"_s);
    // A QSignalSpy cannot be copied, so the list holds shared pointers to the spies. The buttons
    // are looked up by type, so one added later is watched too.
    QList<std::shared_ptr<QSignalSpy>> spies;
    for (QPushButton *button : h->dialog.findChildren<QPushButton *>())
        spies.append(std::make_shared<QSignalSpy>(button, &QPushButton::clicked));

    // This value is not a widget's name but asks for a walk through the buttons. In a dialog, a
    // push button can become the default one by getting the focus, and Enter would then click it.
    // Three steps forward and three back must end in the input again.
    if (focus == u"visit buttons") {
        for (int i = 0; i < 3; ++i)
            h->press(Qt::Key_Tab);
        for (int i = 0; i < 3; ++i)
            h->press(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), h->input());
    } else {
        h->child(focus)->setFocus();
    }
    // The main Enter key and the keypad's have different key codes, so handling one does not cover
    // the other.
    h->press(Qt::Key_Return);
    h->press(Qt::Key_Enter, Qt::KeypadModifier);

    for (const auto &spy : spies)
        QCOMPARE(spy->size(), 0);
    QVERIFY(h->dialog.isVisible());
    QCOMPARE(h->dialog.steps().j_step(), j_step);
}

void tst_composer_dialog::special_character_goes_to_the_end_of_the_input_data()
{
    // With a length of 0 this is the caret's position, otherwise the start of the selection.
    QTest::addColumn<int>("selection_start");
    QTest::addColumn<int>("selection_length"); // 0: only the caret
    QTest::addColumn<bool>("caret_in_line_box");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("input");

    // The expected texts hold a backslash and a letter as two characters, not a real line break,
    // so ABC grows from 3 to 5 characters.
    QTest::newRow("line break with the caret at the start") << 0 << 0 << false << 0 << u"ABC\\n"_s;
    QTest::newRow("line break over a selection of all") << 0 << 3 << false << 0 << u"ABC\\n"_s;
    QTest::newRow("carriage return over a middle selection") << 1 << 1 << false << 1 << u"ABC\\r"_s;
    QTest::newRow("line feed is written m") << 1 << 0 << false << 2 << u"ABC\\m"_s;
    QTest::newRow("backslash is doubled") << 2 << 1 << false << 4 << u"ABC\\\\"_s;
    QTest::newRow("never into the line box") << 0 << 0 << true << 0 << u"ABC\\n"_s;
}

void tst_composer_dialog::special_character_goes_to_the_end_of_the_input()
{
    QFETCH(int, selection_start);
    QFETCH(int, selection_length);
    QFETCH(bool, caret_in_line_box);
    QFETCH(int, index);
    QFETCH(QString, input);

    h->show(u"S"_s);
    h->act(u"type ABC"_s);
    if (selection_length > 0)
        h->input()->setSelection(selection_start, selection_length);
    else
        h->input()->setCursorPosition(selection_start);
    // Moves the focus as well as the caret into the line box, so the checks below show that the
    // click brings the focus back to the input and leaves S:' unchanged.
    if (caret_in_line_box) {
        h->line()->setFocus();
        h->line()->setCursorPosition(1);
    }

    h->act(u"special "_s + QString::number(index));
    QCOMPARE(h->input()->text(), input);
    // The caret must end behind the inserted characters with nothing selected, so that the next
    // key continues the text instead of replacing it.
    QCOMPARE(h->input()->cursorPosition(), int(input.size()));
    QVERIFY(!h->input()->hasSelectedText());
    QCOMPARE(QApplication::focusWidget(), h->input());
    QCOMPARE(h->line()->text(), u"S:'"_s);
    QVERIFY(h->dialogs.input_prompts.isEmpty());
}

void tst_composer_dialog::control_code_answers_data()
{
    // Only the upper limit of 255 is enforced, on the value of the answer, while the text goes in
    // as entered: 007 stays 007 and -1 passes. Full-width digits are the exception and are written
    // as ASCII. A refused answer brings a message and the question again, until a code passes or
    // the user cancels.
    QTest::addColumn<QStringList>("answers"); // an empty answer is Cancel
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("too_large");

    QTest::newRow("escape") << QStringList{u"27"_s} << u"A\\27"_s << 0;
    QTest::newRow("zero") << QStringList{u"0"_s} << u"A\\0"_s << 0;
    QTest::newRow("highest") << QStringList{u"255"_s} << u"A\\255"_s << 0;
    QTest::newRow("leading zeros kept") << QStringList{u"007"_s} << u"A\\007"_s << 0;
    QTest::newRow("negative passes") << QStringList{u"-1"_s} << u"A\\-1"_s << 0;
    QTest::newRow("fraction passes") << QStringList{u"1.5"_s} << u"A\\1.5"_s << 0;
    QTest::newRow("leading blank kept as entered") << QStringList{u" 27"_s} << u"A\\ 27"_s << 0;
    QTest::newRow("letters have the value 0") << QStringList{u"abc"_s} << u"A\\abc"_s << 0;
    // The blank is skipped when the value is read, so this counts as 256 and is refused. The empty
    // second answer then cancels, and the input keeps its A.
    QTest::newRow("blank inside a too large code") << QStringList{u"2 56"_s, QString()} << u"A"_s << 1;
    QTest::newRow("too large, then a good code") << QStringList{u"256"_s, u"12"_s} << u"A\\12"_s << 1;
    // 1e3 is read as 1000 and 255.5 lies just above the limit, so both are refused before 255 is
    // accepted. That makes two messages and three questions.
    QTest::newRow("too large twice, then the highest")
        << QStringList{u"1e3"_s, u"255.5"_s, u"255"_s} << u"A\\255"_s << 2;
    QTest::newRow("full-width digits go in as ASCII") << QStringList{u"２７"_s} << u"A\\27"_s << 0;
    QTest::newRow("full-width digits too large") << QStringList{u"３００"_s, QString()} << u"A"_s << 1;
    QTest::newRow("cancel") << QStringList{QString()} << u"A"_s << 0;
    QTest::newRow("too large, then cancel") << QStringList{u"300"_s, QString()} << u"A"_s << 1;
}

void tst_composer_dialog::control_code_answers()
{
    QFETCH(QStringList, answers);
    QFETCH(QString, input);
    QFETCH(int, too_large);

    h->show(u"S"_s);
    h->act(u"type A"_s);
    h->dialogs.input_answers = answers;
    h->dialogs.message_answers = QList<MessageAnswer>(too_large, MessageAnswer::ok);
    QStringList input_while_told;
    // Notes the input at the moment of each message, since the final text alone could not show
    // that a refused code was put in for a while and taken out again.
    h->dialogs.on_message = [&](const MessageRequest &) { input_while_told.append(h->input()->text()); };
    h->act(u"special 3"_s);

    QCOMPARE(h->input()->text(), input);
    QCOMPARE(h->line()->text(), u"S:'"_s);
    const QString asked = u"ｺﾝﾄﾛｰﾙｺｰﾄﾞ(0-255)を入力して下さい。|ｺﾝﾄﾛｰﾙｺｰﾄﾞの入力"_s;
    // There is one question more than there are refusals, as the last one is either accepted or
    // cancelled. The prompt and the title are recorded as one text with a bar between them.
    QCOMPARE(h->dialogs.input_prompts, QStringList(too_large + 1, asked));
    QCOMPARE(h->dialogs.messages.size(), qsizetype(too_large));
    for (const MessageRequest &message : h->dialogs.messages) {
        QCOMPARE(message.text, u"入力されたｺｰﾄﾞが大きすぎます"_s);
        QCOMPARE(message.buttons, MessageButtons::ok);
        QCOMPARE(message.icon, MessageIcon::none);
        QCOMPARE(message.title, u"PELMOMEN"_s);
    }
    QCOMPARE(input_while_told, QStringList(too_large, u"A"_s));
}

void tst_composer_dialog::special_characters_keep_their_state_through_the_steps_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("send") << u"S"_s << 1 << true;
    QTest::newRow("wait, all three steps") << u"R"_s << 3 << true;
    QTest::newRow("jump by string, seconds to a further label") << u"J"_s << 6 << true;
    QTest::newRow("show a string, both steps") << u"P"_s << 2 << false;
    QTest::newRow("pause") << u"W"_s << 1 << false;
}

void tst_composer_dialog::special_characters_keep_their_state_through_the_steps()
{
    QFETCH(QString, letter);
    QFETCH(int, steps);
    QFETCH(bool, enabled);

    h->show(letter);
    for (int step = 0; step < steps; ++step) {
        // Fills the input afresh at each step, whatever default or earlier text it holds, so one
        // expected text serves them all: "x\n" where the buttons work and "x" where they do not.
        h->act(u"replace x"_s);
        QCOMPARE(h->child(u"fm_tokusyu"_s)->isEnabled(), enabled);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(h->child(u"cmd_string_"_s + QString::number(i))->isEnabled(), enabled);
        h->act(u"special 0"_s);
        QCOMPARE(h->input()->text(), enabled ? u"x\\n"_s : u"x"_s); // a disabled button cannot be clicked
        // Moves on between the steps only: with 3 steps, next is clicked twice, and the last step
        // is left by the cancel below.
        if (step + 1 < steps)
            h->act(u"next"_s);
    }
    h->act(u"cancel"_s);
}

// Widgets, focus and the screen need a full QApplication, which this main creates before the tests
// run.
QTEST_MAIN(tst_composer_dialog)
#include "tst_composer_dialog.moc"
