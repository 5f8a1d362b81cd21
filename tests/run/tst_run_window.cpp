/*
 * Drives the run window from the editor as a user does: a script goes into the editor's box, F5
 * opens the window and start_run() runs it against a real shell. Because the run goes on in the
 * event loop, the tests poll the step list, the status line, the terminal's screen and the marked
 * line in the box until they show what is expected. Widgets are found by object name, so renaming
 * one breaks these tests. The host history is kept in a temporary state directory.
 */
#include "run/host_history.h"
#include "run/ui/run_window.h"
#include "run/ui/terminal_view.h"
#include "tests/editor/editor_window_test.h"
#include "tests/support/accessible_text.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTreeWidget>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int deadline_ms = 20000;

// sh with a prompt of its own, whoever runs the test.
const QString host_command = u"env PS1=ready: /bin/sh"_s;

// Gives one row for each step, its line number and its text with a blank between, as in "5 W: 60
// 秒待機".
QString steps_of(const RunWindow &window)
{
    const auto *list = window.findChild<QTreeWidget *>(u"lst_steps"_s);
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows.append(list->topLevelItem(i)->text(0) + u' ' + list->topLevelItem(i)->text(1));
    return rows.join(u'\n');
}

QString status_of(const RunWindow &window)
{
    return window.findChild<QLabel *>(u"lbl_status"_s)->text();
}

// The script box's line that the run marks, or -1.
int marked_line(const QPlainTextEdit &box)
{
    for (const QTextEdit::ExtraSelection &selection : box.extraSelections()) {
        if (selection.format.property(QTextFormat::FullWidthSelection).toBool())
            return selection.cursor.block().blockNumber();
    }
    return -1;
}

QString screen_text(TerminalView &view)
{
    // Rows are joined with line feeds, so a search for "\n42" finds 42 only at the start of a row
    // below the first.
    QStringList rows;
    for (int row = 0; row < view.screen().rows(); ++row)
        rows.append(view.screen().row_text(row));
    return rows.join(u'\n');
}

} // namespace

// The run window from the editor: F5, a run against sh, its steps, the marked
// line, Stop, and the session handed over at E:.
class tst_run_window : public EditorWindowTest {
    Q_OBJECT
public:
    tst_run_window() : EditorWindowTest(Wait::active) {}

private slots:
    void initTestCase();
    void f5_runs_the_script_marking_the_line_until_esc_stops_it();
    void at_e_the_keys_typed_on_the_screen_reach_the_host();
    void a_script_with_errors_does_not_run();
    void the_status_line_tells_how_the_run_ended_data();
    void the_status_line_tells_how_the_run_ended();
    void a_loop_lists_its_first_steps_and_how_many_were_left_out();
    void a_line_no_longer_in_the_box_is_not_marked();
    void the_host_command_is_split_as_a_shell_splits_it();
    void every_control_is_named_and_reached_by_tab();
    void the_last_host_commands_are_kept();

private:
    // Puts the script in the box, opens the window with F5 and fills in the usual host. It returns
    // null when no window shows, so callers check that first. It does not start the run.
    RunWindow *open_run_window(const QString &script)
    {
        box()->setPlainText(script);
        QTest::keyClick(window.get(), Qt::Key_F5);
        RunWindow *run = window->run_window();
        if (run == nullptr || !run->isVisible())
            return nullptr;
        run->findChild<QComboBox *>(u"cbo_host"_s)->setCurrentText(host_command);
        return run;
    }

    QTemporaryDir state_;
};

void tst_run_window::initTestCase()
{
    QVERIFY(state_.isValid());
    // Set before any test opens the run window, so that the commands run here go to the temporary
    // directory and not into the user's own history.
    qputenv("XDG_STATE_HOME", QFile::encodeName(state_.path()));
}

void tst_run_window::f5_runs_the_script_marking_the_line_until_esc_stops_it()
{
    RunWindow *run = open_run_window(u"#T\nR:10,'ready:',FAIL\nS:'echo $((6*7))\\n'\nR:10,'42',FAIL\nW:60\nE:\n:FAIL\nO:"_s);
    QVERIFY(run != nullptr);
    QVERIFY(run->windowTitle().contains(u"無題"_s));
    run->start_run();
    QTRY_VERIFY_WITH_TIMEOUT(steps_of(*run).contains(u"5 W: 60 秒待機"_s), deadline_ms);
    // The rows for received text depend on how long the host took, so %1 and %2 are filled from
    // the list itself. The comparison still fixes their line numbers, their places and every other
    // row.
    QCOMPARE(steps_of(*run), u"2 R: \"ready:\" を最大 10 秒待機\n2 %1\n3 S: \"echo $((6*7))\\n\" を送信\n4 R: \"42\" を最大 10 秒待機\n4 %2\n5 W: 60 秒待機"_s
                                 .arg(run->findChild<QTreeWidget *>(u"lst_steps"_s)->topLevelItem(1)->text(1),
                                      run->findChild<QTreeWidget *>(u"lst_steps"_s)->topLevelItem(4)->text(1)));
    QVERIFY(screen_text(*run->terminal()).contains(u"\n42"_s));
    QCOMPARE(marked_line(*box()), 4);
    // The text stays editable; the mark follows its line.
    QTextCursor(box()->document()).insertText(u"'new first line\n"_s);
    QCOMPARE(marked_line(*box()), 5);
    QVERIFY(run->running());

    run->activateWindow();
    // The key press below is meant for the active window, and activation comes from the window
    // system only after a while.
    QTRY_VERIFY_WITH_TIMEOUT(run->isActiveWindow(), deadline_ms);
    QTest::keyClick(run->findChild<QPushButton *>(u"cmd_start"_s), Qt::Key_Escape);
    QTRY_COMPARE_WITH_TIMEOUT(status_of(*run), u"停止しました。"_s, deadline_ms);
    QCOMPARE(marked_line(*box()), -1);
    QTRY_VERIFY_WITH_TIMEOUT(!run->running(), deadline_ms);
    QVERIFY(run->findChild<QPushButton *>(u"cmd_start"_s)->isEnabled());
}

void tst_run_window::at_e_the_keys_typed_on_the_screen_reach_the_host()
{
    RunWindow *run = open_run_window(u"#T\nR:10,'ready:'\nE:"_s);
    QVERIFY(run != nullptr);
    run->start_run();
    // The terminal takes keys only once the script has reached E:, so this also waits for the
    // prompt before it.
    QTRY_VERIFY_WITH_TIMEOUT(run->terminal()->taking_input(), deadline_ms);
    QVERIFY(status_of(*run).startsWith(u"手順を終了しました。"_s));
    QTRY_VERIFY_WITH_TIMEOUT(run->terminal()->hasFocus(), deadline_ms);
    // The echo of the typed keys shows typed-$((1+1)), so typed-2 on the screen can come only from
    // the host.
    QTest::keyClicks(run->terminal(), u"echo typed-$((1+1))"_s);
    QTest::keyClick(run->terminal(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(screen_text(*run->terminal()).contains(u"\ntyped-2"_s), deadline_ms);
    // Esc goes to the host too; Ctrl+] hangs up.
    QTest::keyClick(run->terminal(), Qt::Key_Escape);
    QVERIFY(run->running());
    QTest::keyClick(run->terminal(), Qt::Key_BracketRight, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!run->running(), deadline_ms);
    QVERIFY(!run->terminal()->taking_input());
}

void tst_run_window::a_script_with_errors_does_not_run()
{
    RunWindow *run = open_run_window(u"#T\nL:NOWHERE"_s);
    QVERIFY(run != nullptr);
    run->start_run();
    // Looked at without waiting, since start_run() refuses the script before it returns.
    QVERIFY2(steps_of(*run).startsWith(u"2 エラー: "_s), qPrintable(steps_of(*run)));
    QCOMPARE(status_of(*run), u"スクリプトにエラーがあるため実行しません。"_s);
    QVERIFY(!run->running());
}

namespace {
// What the user does once the run has begun.
enum class Then { waits, stops_the_run, types_exit_after_e, hangs_up_after_e };
} // namespace

Q_DECLARE_METATYPE(Then)

// Each way a run ends, in the words the status line gives it.
void tst_run_window::the_status_line_tells_how_the_run_ended_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("host");
    QTest::addColumn<Then>("then");
    QTest::addColumn<QString>("status");

    const QString sh = host_command;
    QTest::newRow("the last line") << u"#T\n'only a comment"_s << sh << Then::waits << u"最後の行まで実行して終了しました。"_s;
    QTest::newRow("E: hands the session over")
        << u"#T\nE:"_s << sh << Then::waits
        << u"手順を終了しました。画面でのキー入力はホストへ送られます（Ctrl+] か 停止 で切断、Ctrl+Tab で画面の外へ）。"_s;
    QTest::newRow("the host ends after E:") << u"#T\nE:"_s << sh << Then::types_exit_after_e << u"ホストが接続を終了しました。"_s;
    QTest::newRow("Stop after E: hangs up") << u"#T\nE:"_s << sh << Then::hangs_up_after_e << u"切断しました。"_s;
    QTest::newRow("O: hangs up") << u"#T\nO:"_s << sh << Then::waits << u"回線を切断して終了しました。"_s;
    // This host says bye and leaves, so R: is still waiting when the connection ends.
    QTest::newRow("the host ends first") << u"#T\nR:10,'never'\nE:"_s << u"sh -c 'echo bye'"_s << Then::waits
                                         << u"スクリプトの実行中にホストが接続を終了しました。"_s;
    QTest::newRow("a loop") << u"#T\n:A\nL:A"_s << sh << Then::waits << u"待機も送信も受信もしないループを停止しました。"_s;
    QTest::newRow("stopped") << u"#T\nW:60\nE:"_s << sh << Then::stops_the_run << u"停止しました。"_s;
    QTest::newRow("a script with errors") << u"#T\nL:NOWHERE"_s << sh << Then::waits
                                          << u"スクリプトにエラーがあるため実行しません。"_s;
    // The system's reason is expected in Japanese, like the rest of the window.
    QTest::newRow("a host that cannot start") << u"#T\nE:"_s << u"/nonexistent/host"_s << Then::waits
                                              << u"/nonexistent/host を起動できません: ファイルまたはフォルダーがありません"_s;
}

void tst_run_window::the_status_line_tells_how_the_run_ended()
{
    QFETCH(QString, script);
    QFETCH(QString, host);
    QFETCH(Then, then);
    QFETCH(QString, status);
    RunWindow *run = open_run_window(script);
    QVERIFY(run != nullptr);
    // Replaces the host that open_run_window() filled in.
    run->findChild<QComboBox *>(u"cbo_host"_s)->setCurrentText(host);
    run->start_run();
    switch (then) {
    case Then::waits: break;
    case Then::stops_the_run:
        // Stops only after the W: step is listed, so that the stop meets a running script and not
        // one that has yet to begin.
        QTRY_VERIFY_WITH_TIMEOUT(steps_of(*run).contains(u"W: 60"_s), deadline_ms);
        run->stop_run();
        break;
    case Then::types_exit_after_e:
        // Before E: the keys would not reach the host, and stopping would count as stopping the
        // script rather than hanging up.
        QTRY_VERIFY_WITH_TIMEOUT(run->terminal()->taking_input(), deadline_ms);
        QTest::keyClicks(run->terminal(), u"exit"_s);
        QTest::keyClick(run->terminal(), Qt::Key_Return);
        break;
    case Then::hangs_up_after_e:
        QTRY_VERIFY_WITH_TIMEOUT(run->terminal()->taking_input(), deadline_ms);
        run->stop_run();
        break;
    }
    QTRY_COMPARE_WITH_TIMEOUT(status_of(*run), status, deadline_ms);
}

void tst_run_window::a_loop_lists_its_first_steps_and_how_many_were_left_out()
{
    RunWindow *run = open_run_window(u"#T\n:A\nW:0\nL:A"_s);
    QVERIFY(run != nullptr);
    run->start_run();
    QTRY_COMPARE_WITH_TIMEOUT(status_of(*run), u"待機も送信も受信もしないループを停止しました。"_s, deadline_ms);
    // The two rows at the end are the count of steps left out and the reason for stopping. That
    // puts the last step shown third from the end, and it is the L: that closes a round of W:0 and
    // L:A.
    const auto *list = run->findChild<QTreeWidget *>(u"lst_steps"_s);
    // W:0 and L:A, the first round entering the loop, then the shown of the stretch.
    QCOMPARE(list->topLevelItemCount(), 2 + ShownSteps::shown_of_a_stretch + 2);
    const QStringList rows = steps_of(*run).split(u'\n');
    QCOMPARE(rows.value(rows.size() - 3), u"4 L: A (2 行目) へジャンプ"_s);
    QCOMPARE(rows.value(rows.size() - 2), u"4 待機も送信も受信もしない同様の手順をさらに 9,980 件省略しました"_s);
    QVERIFY2(rows.constLast().startsWith(u"4 待機も送信も受信もしない行を 10,000 行実行したため停止しました: 2, 3, 4 行目のループ"_s),
             qPrintable(rows.constLast()));
}

// The run keeps its script; the box's lines that it marks are those it ran.
// Another script opened meanwhile, or the running line taken out, leaves
// nothing of the run there to mark.
void tst_run_window::a_line_no_longer_in_the_box_is_not_marked()
{
    RunWindow *run = open_run_window(u"#T\nR:10,'ready:'\nW:1\nW:1\nW:30\nE:"_s);
    QVERIFY(run != nullptr);
    run->start_run();
    QTRY_COMPARE_WITH_TIMEOUT(marked_line(*box()), 2, deadline_ms);
    // Another file's script, as an open puts it in the box.
    box()->setPlainText(u"'one\n'two\n'three\n'four\n'five\n'six\n'seven"_s);
    // The new text has a fifth line as well, so marking by number alone would mark 'five, which
    // the run never had.
    QTRY_VERIFY_WITH_TIMEOUT(steps_of(*run).contains(u"5 W: 30 秒待機"_s), deadline_ms);
    QCOMPARE(marked_line(*box()), -1);
    run->stop_run();
    QTRY_VERIFY_WITH_TIMEOUT(!run->running(), deadline_ms);

    box()->setPlainText(u"#T\nR:10,'ready:'\nW:1\nW:30\nE:"_s);
    run->start_run();
    QTRY_COMPARE_WITH_TIMEOUT(marked_line(*box()), 2, deadline_ms);
    // The line to run next taken out: its neighbour is not it.
    QTextCursor line(box()->document()->findBlockByNumber(3));
    // Selecting up to the start of the next block takes the line break too, so the line disappears
    // instead of staying behind empty.
    line.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    line.removeSelectedText();
    QTRY_VERIFY_WITH_TIMEOUT(steps_of(*run).contains(u"4 W: 30 秒待機"_s), deadline_ms);
    QCOMPARE(marked_line(*box()), -1);
    run->stop_run();
    QTRY_VERIFY_WITH_TIMEOUT(!run->running(), deadline_ms);
}

void tst_run_window::the_host_command_is_split_as_a_shell_splits_it()
{
    RunWindow *run = open_run_window(u"#T\nR:10,'one  two',FAIL\nO:\n:FAIL\nP:0,'failed'"_s);
    QVERIFY(run != nullptr);
    auto *host = run->findChild<QComboBox *>(u"cbo_host"_s);
    // The single quote is never closed, so the command cannot be split. The run must not start,
    // and the status line must speak of the quotes.
    host->setCurrentText(u"sh -c 'echo \"one  two\"; sleep 20"_s);
    run->start_run();
    QVERIFY(!run->running());
    QVERIFY2(status_of(*run).contains(u"引用符"_s), qPrintable(status_of(*run)));

    // The two blanks between the words reach the screen only if the quotes hold the echo command
    // together. The sleep keeps the host alive, so that O: is what ends the connection.
    host->setCurrentText(u"sh -c 'echo \"one  two\"; sleep 20'"_s);
    run->start_run();
    QTRY_VERIFY_WITH_TIMEOUT(!run->running(), deadline_ms);
    QVERIFY2(steps_of(*run).contains(u"3 O: "_s), qPrintable(steps_of(*run)));
    QVERIFY(screen_text(*run->terminal()).contains(u"one  two"_s));
}

void tst_run_window::every_control_is_named_and_reached_by_tab()
{
    RunWindow *run = open_run_window(u"#T\nE:"_s);
    QVERIFY(run != nullptr);
    QStringList reached;
    QWidget *widget = run->findChild<QComboBox *>(u"cbo_host"_s);
    // The focus chain is a ring, so the walk is bounded by a count and may meet a widget twice. It
    // follows the chain directly and presses no Tab key.
    for (int i = 0; i < 12 && widget != nullptr; ++i) {
        // Skips what Tab would not stop at, and parts without an object name, such as those inside
        // a combo box.
        if (widget->isEnabled() && widget->focusPolicy() & Qt::TabFocus && !widget->objectName().isEmpty()) {
            QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
            if (!reached.contains(widget->objectName()))
                reached.append(widget->objectName());
        }
        widget = widget->nextInFocusChain();
    }
    for (const QString &name : {u"cbo_host"_s, u"cmd_start"_s, u"cbo_encoding"_s, u"cbo_newline"_s, u"trm_host"_s, u"lst_steps"_s})
        QVERIFY2(reached.contains(name), qPrintable(reached.join(u' ')));
}

void tst_run_window::the_last_host_commands_are_kept()
{
    // The runs of the earlier tests may have left commands in the same file.
    QFile::remove(HostHistory::path());
    QCOMPARE(HostHistory::path(), state_.filePath(u"pelmomen/hosts"_s));
    HostHistory history;
    // Twelve commands, host0 to host11, are more than the list keeps. host5 is then used again, so
    // it moves to the front, host11 comes second and host5 stands in the list once.
    for (int i = 0; i < 12; ++i)
        QCOMPARE(history.remember(u"ssh host%1"_s.arg(i)), QString());
    QCOMPARE(history.remember(u"ssh host5"_s), QString());
    const QStringList kept = history.load();
    QCOMPARE(kept.size(), HostHistory::kept);
    QCOMPARE(kept.value(0), u"ssh host5"_s);
    QCOMPARE(kept.value(1), u"ssh host11"_s);
    QCOMPARE(kept.count(u"ssh host5"_s), 1);
    // A command may hold a password: only the user may read the list.
    struct stat file {};
    struct stat folder {};
    QCOMPARE(::stat(QFile::encodeName(HostHistory::path()).constData(), &file), 0);
    QCOMPARE(::stat(QFile::encodeName(state_.filePath(u"pelmomen"_s)).constData(), &folder), 0);
    QCOMPARE(file.st_mode & 0777, 0600u);
    // The folder needs the execute right as well, or its owner could not open the file in it.
    QCOMPARE(folder.st_mode & 0777, 0700u);

    // The window offers them again.
    RunWindow *run = open_run_window(u"E:"_s);
    QVERIFY(run != nullptr);
    run->start_run();
    QTRY_VERIFY_WITH_TIMEOUT(history.load().value(0) == host_command, deadline_ms);
    // Shown again, the last command stands selected: Enter runs it, typing replaces it.
    run->close(); // hangs up
    // Not polled: close() must have ended the run by the time it returns.
    QVERIFY(!run->running());
    QTest::keyClick(window.get(), Qt::Key_F5);
    auto *host = run->findChild<QComboBox *>(u"cbo_host"_s);
    // The selection is made as the window is shown again, so it is polled, unlike the list entry
    // below it.
    QTRY_COMPARE_WITH_TIMEOUT(host->lineEdit()->selectedText(), host_command, deadline_ms);
    QCOMPARE(host->itemText(0), host_command);
}

QTEST_MAIN(tst_run_window)
#include "tst_run_window.moc"
