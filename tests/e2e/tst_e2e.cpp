#include "tests/support/loud_failure.h"
#include "tests/support/reference_pilot.h"
#include "tests/support/test_files.h"
#include "user_script.h"
#include "x_session.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <memory>

#include <unistd.h>

using namespace Qt::StringLiterals;

// A user's whole session with the built program in real windows: every step
// is a key or a click, every verdict a window, a file or the process's end.
class tst_e2e : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void start_up_shows_centred_fixed_window_and_closes_at_once_data();
    void start_up_shows_centred_fixed_window_and_closes_at_once();
    void typed_script_is_saved_with_txt_extension_byte_for_byte_data();
    void typed_script_is_saved_with_txt_extension_byte_for_byte();
    void reopened_and_changed_script_asks_before_closing_data();
    void reopened_and_changed_script_asks_before_closing();
    void every_command_button_composes_its_line();
    void escape_in_composer_hands_back_nothing_data();
    void escape_in_composer_hands_back_nothing();
    void enters_queued_behind_the_finish_insert_one_line();
    void about_picture_shows_its_message();
    void composer_stands_centred_during_r_and_is_pictured();
    void file_named_on_the_command_line_is_opened_data();
    void file_named_on_the_command_line_is_opened();
    void killed_program_gives_back_its_unsaved_script();
    void program_killed_while_saving_leaves_a_whole_file_data();
    void open_over_typed_work_asks_first_data();
    void open_over_typed_work_asks_first();
    void restored_script_then_file_named_asks_before_opening_it();
    void program_killed_while_saving_leaves_a_whole_file();
    void typed_problem_is_underlined_until_mended();
    void composed_lines_put_before_special_lines_leave_their_bytes();
    void f5_runs_the_script_against_sh_and_hands_the_session_over();
    void a_line_dragged_below_its_twin_keeps_its_bytes();

private:
    // A new session whose program gets these arguments.
    void launch(const QStringList &arguments);
    QString in_work_dir(const QString &name) const { return session_->work_dir() + u'/' + name; }
    // Saves through the real Save As dialog under a name typed without extension.
    void save_as(const QString &name);
    QByteArray await_file(const QString &path);
    // Closing must end the process at once, with no question on the way.
    void expect_closes_without_question(const QString &how = u"click cmd_close_MM"_s);
    void expect_ended();
    void expect_centred(quint64 window);

    std::unique_ptr<XSession> session_;
    quint64 editor_ = 0;
};

// The program's output is read only on failure: reading it takes it away.
#define PLAY(script)                                                                                        \
    do {                                                                                                    \
        const QString failure_ = play(*session_, script);                                                   \
        if (!failure_.isEmpty())                                                                            \
            QFAIL(qPrintable(failure_ + u"\nprogram said: "_s + session_->app_log()));                     \
    } while (false)

// A helper's failed check returns from the helper only; the scenario stops here.
#define RETURN_IF_FAILED()                                                                                  \
    do {                                                                                                    \
        if (QTest::currentTestFailed())                                                                     \
            return;                                                                                         \
    } while (false)

void tst_e2e::init()
{
    fail_on_warnings();
    launch({});
}

void tst_e2e::launch(const QStringList &arguments)
{
    session_ = std::make_unique<XSession>();
    const QString failure = session_->start(arguments);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    editor_ = session_->await_window(titles::editor, XSession::Focus::not_needed);
    if (!editor_)
        QFAIL(qPrintable(u"no window titled \"%1\"; %2\nprogram said: %3"_s.arg(
            titles::editor, session_->report_windows(), session_->app_log())));
}

void tst_e2e::cleanup()
{
    if (!session_)
        return;
    // A warning the program printed on the way is a fault of the scenario,
    // even when every step and every verdict went right. Ended first, so
    // that all it wrote is in.
    session_->kill_app();
    const QStringList warnings = session_->app_warnings();
    const QString log = session_->app_log();
    session_.reset();
    if (!warnings.isEmpty())
        QFAIL(qPrintable(u"the program warned:\n"_s + warnings.join(u'\n') + u"\nprogram said: "_s + log));
}

void tst_e2e::save_as(const QString &name)
{
    PLAY(u"await EDITOR | key alt+s | await SAVE | key ctrl+a | type %1 | key Return | gone SAVE"_s.arg(in_work_dir(name)));
}

QByteArray tst_e2e::await_file(const QString &path)
{
    QFile file(path);
    for (int tries = 0; tries < 200 && !file.exists(); ++tries)
        QTest::qWait(25);
    if (!file.open(QIODevice::ReadOnly))
        return "(no file " + path.toLocal8Bit() + " among: " + QDir(session_->work_dir()).entryList(QDir::Files).join(u' ').toLocal8Bit() + ")";
    return file.readAll();
}

void tst_e2e::expect_ended()
{
    if (!session_->await_exit())
        QFAIL(qPrintable(u"still running; "_s + session_->report_windows()));
    QCOMPARE(session_->app_exit_code(), 0);
}

void tst_e2e::expect_closes_without_question(const QString &how)
{
    PLAY(how);
    expect_ended();
}

void tst_e2e::expect_centred(quint64 window)
{
    const QSize screen = session_->screen_size();
    QRect outer;
    QPoint centred;
    // The window centres itself again once its frame is known, which on a
    // busy machine comes a while after the window shows.
    const bool is_centred = session_->await_true([&] {
        outer = session_->outer_geometry(window);
        centred = QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2);
        // A pixel either way for the rounding of twips.
        return (outer.topLeft() - centred).manhattanLength() <= 2;
    });
    QVERIFY2(is_centred, qPrintable(u"frame %1x%2 at %3,%4; centred is %5,%6"_s.arg(outer.width()).arg(outer.height())
                                        .arg(outer.x()).arg(outer.y()).arg(centred.x()).arg(centred.y())));
}

void tst_e2e::start_up_shows_centred_fixed_window_and_closes_at_once_data()
{
    QTest::addColumn<QString>("close");
    QTest::newRow("close button clicked") << u"click cmd_close_MM"_s;
    QTest::newRow("Alt+C in the script box") << u"click txt_cmd | await EDITOR | key alt+c"_s;
}

void tst_e2e::start_up_shows_centred_fixed_window_and_closes_at_once()
{
    QFETCH(QString, close);
    const QSize client(629, 381); // 9435 x 5715 twips
    QCOMPARE(session_->geometry(editor_).size(), client);
    expect_centred(editor_);
    const auto [smallest, largest] = session_->size_limits(editor_);
    QCOMPARE(smallest, client);
    QCOMPARE(largest, client);
    // The desktop entry's StartupWMClass.
    QCOMPARE(session_->window_class(editor_), u"PELMOMEN"_s);
    expect_closes_without_question(close);
}

void tst_e2e::typed_script_is_saved_with_txt_extension_byte_for_byte_data()
{
    QTest::addColumn<QString>("typing");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("checksum_line");
    QTest::newRow("three lines, each ended by Enter")
        << u"type #MENU | key Return | type S:'ATDT\\n' | key Return | type R:60,'CONNECT',FAIL | key Return"_s
        << QByteArray("#MENU\r\nS:'ATDT\\n'\r\nR:60,'CONNECT',FAIL\r\n") << QByteArray("CHCK_090F\r\n");
    QTest::newRow("last line without Enter gets a break before the end marker")
        << u"type E:"_s << QByteArray("E:\r\n") << QByteArray("CHCK_008C\r\n");
    QTest::newRow("typed then cleared") << u"type W:30 | click cmd_clear"_s << QByteArray() << QByteArray("CHCK_0000\r\n");
}

void tst_e2e::typed_script_is_saved_with_txt_extension_byte_for_byte()
{
    QFETCH(QString, typing);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, checksum_line);
    PLAY(u"click txt_cmd | await EDITOR | "_s + typing);
    save_as(u"script"_s);
    RETURN_IF_FAILED();

    const QByteArray saved = await_file(in_work_dir(u"script.TXT"_s));
    QCOMPARE(saved, reference_pilot_file(body));
    QVERIFY(saved.startsWith("### PILOT START ### 3\r\n"));
    QVERIFY(saved.endsWith("### PILOT END ###\r\n" + checksum_line));
    QVERIFY(!QFile::exists(in_work_dir(u"script"_s)));
    // Saved: closing asks nothing.
    expect_closes_without_question();
}

void tst_e2e::reopened_and_changed_script_asks_before_closing_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("window_stays");
    QTest::addColumn<QByteArray>("body_after");
    const QByteArray before("#MENU\r\nW:30\r\n");
    const QByteArray changed = before + "E:\r\n";
    QTest::newRow("Cancel keeps the window") << u"key Escape | gone QUESTION"_s << true << before;
    QTest::newRow("No ends without saving") << u"key alt+n"_s << false << before;
    // The Save As dialog offers the name opened last; Enter takes it.
    QTest::newRow("Yes saves, then ends") << u"key Return | await SAVE | key Return | gone SAVE"_s << false << changed;
}

void tst_e2e::reopened_and_changed_script_asks_before_closing()
{
    QFETCH(QString, answer);
    QFETCH(bool, window_stays);
    QFETCH(QByteArray, body_after);
    const QString path = in_work_dir(u"menu.TXT"_s);
    QVERIFY(put_file(path, reference_pilot_file("#MENU\r\nW:30\r\n")));

    // Opened under its name without extension; the caret waits at the end.
    PLAY(u"click txt_cmd | await EDITOR | key alt+o | await OPEN | type %1 | key Return | gone OPEN"_s.arg(in_work_dir(u"menu"_s)));
    PLAY(u"await EDITOR | type E: | key Return | key alt+c | await QUESTION"_s);
    PLAY(answer);

    if (window_stays) {
        QVERIFY(session_->await_window(titles::editor, XSession::Focus::not_needed));
        QVERIFY(session_->app_running());
        // The next close asks again.
        PLAY(u"click cmd_close_MM | await QUESTION | key alt+n"_s);
    }
    expect_ended();
    QCOMPARE(await_file(path), reference_pilot_file(body_after));
}

namespace {

struct Composition {
    int button; // cmd_cmd index
    const char16_t *steps;
    const char *line;
};

// Each command through its own button, driven the way its composer asks.
const Composition compositions[] = {
    {10, u"type MENU | key Return", "#MENU"},
    {0, u"type START | key Return", ":START"},
    // Every special character; a control code above 255 is refused, then 27 taken.
    {1, u"type AT | click cmd_string_1 | click cmd_string_2 | click cmd_string_4 | click cmd_string_3 | await CODE "
        u"| type 256 | key Return | await APP | key Return | await CODE | type 27 | key Return | gone CODE "
        u"| click cmd_string_0 | key Return",
     "S:'AT\\r\\m\\\\\\27\\n'"},
    {2, u"type 60 | key Return | type login: | key Return | type FAIL | key Return", "R:60,'login:',FAIL"},
    {3, u"key Return", "W:30"},
    // "次のｽﾃｯﾌﾟ" does nothing in a one-step command.
    {4, u"type START | click cmd_next | key Return", "L:START"},
    // Enter never ends J: only 完了(&E).
    {5, u"type 60 | click cmd_next | type YES | key Return | type OK | click cmd_next | type NO | key Return "
        u"| type NG | key Return | key alt+e",
     "J:60,'YES',OK,'NO',NG"},
    {6, u"type dial up | key Return", "'dial up"},
    {7, u"key Return | type WAIT | key Return", "P:30,'WAIT'"},
    {8, u"click cmd_ok_0", "O:"},
    {9, u"type 1 | key Return", "E:1"},
};

} // namespace

void tst_e2e::every_command_button_composes_its_line()
{
    QByteArray body;
    for (const Composition &c : compositions) {
        PLAY(u"click cmd_cmd_%1 | await COMPOSER | %2 | gone COMPOSER"_s.arg(c.button).arg(QStringView(c.steps)));
        body += QByteArray(c.line) + "\r\n";
    }
    save_as(u"commands"_s);
    RETURN_IF_FAILED();
    const QByteArray saved = await_file(in_work_dir(u"commands.TXT"_s));
    // Line by line first, so that a failure names the command.
    QCOMPARE(saved.split('\n'), reference_pilot_file(body).split('\n'));
    QCOMPARE(saved, reference_pilot_file(body));
    expect_closes_without_question();
}

void tst_e2e::escape_in_composer_hands_back_nothing_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("S cancelled with its text typed")
        << u"click cmd_cmd_1 | await COMPOSER | type HELLO | key Escape | gone COMPOSER"_s << QByteArray();
    QTest::newRow("R cancelled half-way after a W was inserted")
        << u"click cmd_cmd_3 | await COMPOSER | key Return | gone COMPOSER "
           u"| click cmd_cmd_2 | await COMPOSER | type 60 | key Return | type x | key Escape | gone COMPOSER"_s
        << QByteArray("W:30\r\n");
    QTest::newRow("J cancelled with the cancel button")
        << u"click cmd_cmd_5 | await COMPOSER | type 60 | key Return | click cmd_ok_1 | gone COMPOSER"_s << QByteArray();
}

void tst_e2e::escape_in_composer_hands_back_nothing()
{
    QFETCH(QString, steps);
    QFETCH(QByteArray, body);
    PLAY(steps);
    if (body.isEmpty()) {
        // Nothing inserted, nothing changed: closing asks nothing.
        expect_closes_without_question();
        return;
    }
    save_as(u"cancelled"_s);
    RETURN_IF_FAILED();
    QCOMPARE(await_file(in_work_dir(u"cancelled.TXT"_s)), reference_pilot_file(body));
}

// Keys that waited behind the finishing Enter used to finish the hidden
// composer again: :ABABAB.
void tst_e2e::enters_queued_behind_the_finish_insert_one_line()
{
    PLAY(u"click cmd_cmd_0 | await COMPOSER | type AB"_s);
    session_->pause_app();
    session_->key(u"Return Return Return"_s);
    QThread::msleep(300); // the program stays stopped while the keys queue up
    session_->resume_app();
    PLAY(u"gone COMPOSER"_s);
    save_as(u"queued"_s);
    RETURN_IF_FAILED();
    QCOMPARE(await_file(in_work_dir(u"queued.TXT"_s)), reference_pilot_file(":AB\r\n"));
    expect_closes_without_question();
}

void tst_e2e::about_picture_shows_its_message()
{
    PLAY(u"click Image1 | await APP | key Return | gone APP"_s);
    QVERIFY(session_->app_running());
    // The message changed nothing.
    expect_closes_without_question();
}

void tst_e2e::composer_stands_centred_during_r_and_is_pictured()
{
    // Only on request, so that ordinary runs write nothing into the source tree.
    const QString pictures = qEnvironmentVariable("PELMOMEN_SCREENSHOTS");
    PLAY(u"click txt_cmd | await EDITOR | type #MENU | key Return | type :START | key Return "
         u"| type S:'GO FZAURUS\\n' | key Return | type W:3 | key Return"_s);
    if (!pictures.isEmpty())
        QCOMPARE(session_->screenshot(editor_, pictures + u"/editor.png"_s), QString());

    PLAY(u"click cmd_cmd_2 | await COMPOSER | type 60 | key Return | type login:"_s);
    const quint64 composer = session_->await_window(titles::composer);
    const QSize client(527, 365); // 7905 x 5475 twips
    QCOMPARE(session_->geometry(composer).size(), client);
    expect_centred(composer);
    if (!pictures.isEmpty())
        QCOMPARE(session_->screenshot(composer, pictures + u"/composer-r.png"_s), QString());
    PLAY(u"key Escape | gone COMPOSER"_s);
    // The typed script is unsaved: the question comes, No ends the program.
    PLAY(u"click cmd_close_MM | await QUESTION | key alt+n"_s);
    expect_ended();
}

void tst_e2e::file_named_on_the_command_line_is_opened_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QByteArray>("body_after");
    const QByteArray body("#MENU\r\nW:30\r\n");
    QTest::newRow("closed unedited: no question") << u"click cmd_close_MM"_s << body;
    // Typing goes to the end of the script; Save As offers the file's own name.
    QTest::newRow("typed at the end, saved under its name")
        << u"type E: | key alt+s | await SAVE | key Return | gone SAVE | await EDITOR | key alt+c"_s << body + "E:";
    QTest::newRow("changed: the question comes") << u"type E: | key alt+c | await QUESTION | key alt+n"_s << body;
}

void tst_e2e::file_named_on_the_command_line_is_opened()
{
    QFETCH(QString, steps);
    QFETCH(QByteArray, body_after);
    QTemporaryDir scripts;
    const QString path = scripts.filePath(u"menu.TXT"_s);
    QVERIFY(put_file(path, reference_pilot_file("#MENU\r\nW:30\r\n")));
    launch({path});
    RETURN_IF_FAILED();
    PLAY(u"await EDITOR | "_s + steps);
    expect_ended();
    QCOMPARE(await_file(path), reference_pilot_file(body_after));
}

void tst_e2e::killed_program_gives_back_its_unsaved_script()
{
    const QByteArray body("O:\r\n\r\nS:'HI'\r\nE:");
    PLAY(u"click txt_cmd | await EDITOR | type O: | key Return | key Return | type S:'HI' | key Return | type E:"_s);

    // The copy holds what a save would write, a moment after the typing stops.
    const QDir state(session_->work_dir() + u"/.local/state/pelmomen"_s);
    const auto copy_holds_the_script = [&] {
        const QStringList copies = state.entryList({u"*.copy"_s}, QDir::Files);
        return copies.size() == 1 && file_bytes(state.filePath(copies[0])).endsWith(reference_pilot_file(body));
    };
    QVERIFY2(session_->await_true(copy_holds_the_script), qPrintable(state.entryList(QDir::Files).join(u", "_s)));

    session_->kill_app();
    QVERIFY(!session_->app_running());
    QCOMPARE(session_->start_app(), QString());
    // Asked once; Yes is the default.
    PLAY(u"await APP | key Return | gone APP | await EDITOR"_s);
    save_as(u"restored"_s);
    RETURN_IF_FAILED();
    QCOMPARE(await_file(in_work_dir(u"restored.TXT"_s)), reference_pilot_file(body));
    // Saved: the copy is gone, and closing asks nothing.
    QVERIFY(session_->await_true([&] { return state.entryList({u"*.copy"_s}, QDir::Files).isEmpty(); }));
    expect_closes_without_question();
    QVERIFY(state.entryList(QDir::Files).isEmpty());
}

void tst_e2e::open_over_typed_work_asks_first_data()
{
    QTest::addColumn<QString>("open");   // the user's way to the open
    QTest::addColumn<QString>("answer"); // to the question, and what follows it
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("kill");      // killed once the question is answered
    const QString menu = u"await OPEN | type @/menu | key Return | gone OPEN"_s;
    for (const auto &[open, how] : {std::pair{u"click cmd_menu_open_0"_s, "開く"}, std::pair{u"key ctrl+o"_s, "Ctrl+O"}}) {
        // Yes is the default: Enter saves first, in the Save As dialog, then the Open dialog comes.
        QTest::addRow("%s, Yes: saved, then opened", how)
            << open << u"key Return | await SAVE | key ctrl+a | type @/typed | key Return | gone SAVE | "_s + menu << true << false;
        QTest::addRow("%s, No: opened", how) << open << u"key alt+n | "_s + menu << true << false;
        QTest::addRow("%s, Cancel: nothing changes", how) << open << u"key Escape | gone QUESTION"_s << false << false;
        // The typed script is still the user's until the open has replaced it.
        QTest::addRow("%s, No, then killed in the Open dialog", how) << open << u"key alt+n | await OPEN"_s << false << true;
        QTest::addRow("%s, Cancel, then killed", how) << open << u"key Escape | gone QUESTION"_s << false << true;
    }
}

// An open over typed work asks the close's question first: Yes saves as 保存
// does, No opens, Cancel leaves all as it was; the recovery copy of the typed
// work stays until the open has replaced it.
void tst_e2e::open_over_typed_work_asks_first()
{
    QFETCH(QString, open);
    QFETCH(QString, answer);
    QFETCH(bool, opened);
    QFETCH(bool, kill);
    const QByteArray menu_body("#MENU\r\nW:30\r\n");
    QVERIFY(put_file(in_work_dir(u"menu.TXT"_s), reference_pilot_file(menu_body)));
    const QDir state(session_->work_dir() + u"/.local/state/pelmomen"_s);
    const auto copies = [&] { return state.entryList({u"*.copy"_s}, QDir::Files); };

    PLAY(u"click txt_cmd | await EDITOR | type O: | key Return | type E:"_s);
    QVERIFY(session_->await_true([&] { return copies().size() == 1; }));
    PLAY(u"await EDITOR | "_s + open + u" | await QUESTION"_s);
    // Before any file dialog: only the question is shown over the editor.
    QVERIFY(!session_->is_shown(titles::open) && !session_->is_shown(titles::save));
    PLAY(QString(answer).replace(u"@"_s, session_->work_dir()));

    if (kill) {
        session_->kill_app();
        QCOMPARE(session_->start_app(), QString());
        // Asked once, Yes the default: the typed script comes back.
        PLAY(u"await APP | key Return | gone APP | await EDITOR"_s);
        save_as(u"back"_s);
        RETURN_IF_FAILED();
        QCOMPARE(await_file(in_work_dir(u"back.TXT"_s)), reference_pilot_file("O:\r\nE:"));
        expect_closes_without_question();
        return;
    }
    if (opened) {
        // The file's script, unchanged: its copy is gone, and closing asks nothing.
        QVERIFY(session_->await_true([&] { return copies().isEmpty(); }));
        expect_closes_without_question();
        QCOMPARE(QFile::exists(in_work_dir(u"typed.TXT"_s)), answer.contains(u"typed"_s));
        if (answer.contains(u"typed"_s))
            QCOMPARE(await_file(in_work_dir(u"typed.TXT"_s)), reference_pilot_file("O:\r\nE:"));
        return;
    }
    // Nothing changed: still the typed script, and closing asks.
    PLAY(u"await EDITOR | key alt+c | await QUESTION | key Return | await SAVE | key ctrl+a | type %1 | key Return | gone SAVE"_s
             .arg(in_work_dir(u"kept"_s)));
    expect_ended();
    QCOMPARE(await_file(in_work_dir(u"kept.TXT"_s)), reference_pilot_file("O:\r\nE:"));
}

// A file named on the command line after a restored script: the script comes
// back first, then the file opens as any open does, asking first.
void tst_e2e::restored_script_then_file_named_asks_before_opening_it()
{
    const QString menu = in_work_dir(u"menu.TXT"_s);
    QVERIFY(put_file(menu, reference_pilot_file("#MENU\r\nW:30\r\n")));
    const QDir state(session_->work_dir() + u"/.local/state/pelmomen"_s);
    PLAY(u"click txt_cmd | await EDITOR | type E:"_s);
    QVERIFY(session_->await_true([&] { return state.entryList({u"*.copy"_s}, QDir::Files).size() == 1; }));
    session_->kill_app();

    QCOMPARE(session_->start_app({menu}), QString());
    PLAY(u"await APP | key Return | gone APP | await QUESTION | key alt+n | gone QUESTION | await EDITOR"_s);
    // The file's script is in, unchanged: typed at its end and saved over it.
    PLAY(u"type O: | key alt+s | await SAVE | key Return | gone SAVE"_s);
    expect_closes_without_question();
    QCOMPARE(await_file(menu), reference_pilot_file("#MENU\r\nW:30\r\nO:"));
}

void tst_e2e::program_killed_while_saving_leaves_a_whole_file_data()
{
    QTest::addColumn<bool>("second_name"); // a hard link: saved in place, beside a copy of the old content
    QTest::newRow("replaced by a new file") << false;
    QTest::newRow("written in place, the file having a second name") << true;
}

void tst_e2e::program_killed_while_saving_leaves_a_whole_file()
{
    QFETCH(bool, second_name);
    // A script large enough that its save takes a while, yet small enough to
    // open without a progress dialog, so that the keys below reach the editor.
    QByteArray old_body;
    for (int line = 0; old_body.size() < 1'000'000; ++line)
        old_body += "S:'LINE " + QByteArray::number(line) + " \x82\xA0\x82\xA2\x82\xA4'\r\n";
    const QByteArray old_file = reference_pilot_file(old_body);
    const QByteArray new_file = reference_pilot_file(old_body + "E:");
    const QString path = in_work_dir(u"big.TXT"_s);
    const QString other = in_work_dir(u"other.TXT"_s);
    QVERIFY(put_file(path, old_file));
    if (second_name)
        QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()) == 0);
    PLAY(u"click txt_cmd | await EDITOR | key alt+o | await OPEN | type %1 | key Return | gone OPEN"_s.arg(path));
    PLAY(u"await EDITOR | key ctrl+End | type E: | key alt+s | await SAVE | key Return | gone SAVE"_s);
    session_->kill_app();

    // Whether the kill came before the new file was in place or after: one
    // whole file, the old or the new, and nothing else beside it. In place,
    // killed while writing: the copy beside it holds the whole old file.
    QStringList names = QDir(session_->work_dir()).entryList(QDir::Files | QDir::Hidden);
    const QStringList whole_names = second_name ? QStringList{u"big.TXT"_s, u"other.TXT"_s} : QStringList{u"big.TXT"_s};
    const QByteArray now = file_bytes(path);
    if (names == whole_names) {
        QVERIFY2(now == old_file || now == new_file,
                 qPrintable(u"%1 bytes, neither the old file nor the new one"_s.arg(now.size())));
        if (second_name)
            QVERIFY(file_bytes(other) == now);
        qInfo("killed %s the new file was in place", now == old_file ? "before" : "after");
        return;
    }
    QVERIFY2(second_name, qPrintable(names.join(u' ')));
    for (const QString &name : whole_names)
        names.removeOne(name);
    QCOMPARE(names.size(), 1);
    QVERIFY2(names.first().startsWith(u"big.TXT.old-"_s), qPrintable(names.first()));
    QVERIFY(file_bytes(other) == now);
    // Killed while the copy was being made, the file is still the old one.
    const bool copy_whole = file_bytes(in_work_dir(names.first())) == old_file;
    QVERIFY2(copy_whole || now == old_file, qPrintable(u"the copy is cut short, and the file is %1 bytes of neither"_s.arg(now.size())));
    qInfo("killed while %s", copy_whole ? "writing in place; the copy beside it holds the old file" : "making the copy; the file is the old one");
}

void tst_e2e::composed_lines_put_before_special_lines_leave_their_bytes()
{
    // A plain line, then lines whose bytes a new encoding would change: ED 40
    // and 87 90 (read as the characters of FA 5C and 81 E0), an invalid byte
    // and a line feed inside a line.
    const QByteArray plain = "S:'\x82\xA0\x82\xA2'";
    const QList<QByteArray> special{"':\xED\x40", "':\x87\x90", "':\x80Z", "'lone\nfeed"};
    QTemporaryDir scripts;
    const QString path = scripts.filePath(u"kept.TXT"_s);
    const QByteArray original = reference_pilot_file(plain + "\r\n" + special.join("\r\n") + "\r\n");
    QVERIFY(put_file(path, original));
    launch({path});
    RETURN_IF_FAILED();

    // An O: line composed at the start of each special line, then a line
    // break by Shift+Enter before the last one.
    // The notice of the invalid byte comes first.
    PLAY(u"await APP | key Return | gone APP | await EDITOR | key ctrl+Home | key Down"_s);
    for (qsizetype i = 0; i < special.size(); ++i) {
        PLAY(u"click cmd_cmd_8 | await COMPOSER | click cmd_ok_0 | gone COMPOSER | await EDITOR"_s);
        if (i + 1 < special.size())
            PLAY(u"key Down"_s);
    }
    PLAY(u"key shift+Return | key alt+s | await SAVE | key Return | gone SAVE | await EDITOR"_s);

    QByteArray body = plain + "\r\n";
    for (const QByteArray &line : special)
        body += "O:\r\n" + QByteArray(line == special.last() ? "\r\n" : "") + line + "\r\n";
    // The old file stays until the new one replaces it whole.
    session_->await_true([&] { return file_bytes(path) != original; });
    const QByteArray saved = file_bytes(path);
    QCOMPARE(saved.split('\n'), reference_pilot_file(body).split('\n'));
    QCOMPARE(saved, reference_pilot_file(body));
    expect_closes_without_question();
}

// ED 40 and FA 5C read as the same character: the line dragged with the
// mouse below the other keeps its bytes, and so does the one it passed.
void tst_e2e::a_line_dragged_below_its_twin_keeps_its_bytes()
{
    QTemporaryDir scripts;
    const QString path = scripts.filePath(u"twins.TXT"_s);
    const QByteArray original = reference_pilot_file("':\xED\x40\r\nE:\r\n':\xFA\x5C\r\n");
    QVERIFY(put_file(path, original));
    launch({path});
    RETURN_IF_FAILED();

    // The first line selected with its break, then dragged by its text to
    // the empty line after the last: the box's lines are 16 pixels apart,
    // the first centred 14 pixels below its top.
    PLAY(u"await EDITOR | click txt_cmd | key ctrl+Home | key shift+Down"_s);
    const QPoint box_top_left(240 / 15, 420 / 15);
    const auto line = [&](int number) { return box_top_left + QPoint(14, 14 + 16 * number); };
    session_->drag(editor_, line(0), line(3));
    PLAY(u"await EDITOR | key alt+s | await SAVE | key Return | gone SAVE | await EDITOR"_s);

    const QByteArray moved = reference_pilot_file("E:\r\n':\xFA\x5C\r\n':\xED\x40\r\n");
    session_->await_true([&] { return file_bytes(path) != original; });
    QCOMPARE(file_bytes(path), moved);
    expect_closes_without_question();
}

// The checker's wavy red line as a user sees it: the window's pixels in the
// script box (txt_cmd at 240, 420 twips, 7695 x 3255) turn red under a
// problem and lose the red once it is mended.
void tst_e2e::typed_problem_is_underlined_until_mended()
{
    const QRect box(16, 28, 513, 217);
    const QString picture = in_work_dir(u"box.png"_s);
    const auto red_in_box = [&] {
        if (!session_->screenshot(editor_, picture).isEmpty())
            return -1;
        const QImage image(picture);
        int red = 0;
        for (int y = box.top(); y <= box.bottom() && y < image.height(); ++y) {
            for (int x = box.left(); x <= box.right() && x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // The wave is drawn smoothed: its pixels are red blended into the white.
                red += c.red() - c.green() > 100 && c.red() - c.blue() > 100 ? 1 : 0;
            }
        }
        return red;
    };
    PLAY(u"click txt_cmd | await EDITOR | type #MENU | key Return | type W:30"_s);
    QVERIFY2(session_->await_true([&] { return red_in_box() == 0; }), "red in the box of a correct script");
    PLAY(u"type 0"_s);
    QVERIFY2(session_->await_true([&] { return red_in_box() > 0; }), "W:300 is not underlined in red");
    PLAY(u"key BackSpace"_s);
    QVERIFY2(session_->await_true([&] { return red_in_box() == 0; }), "the mark stays after W:30 is mended");
    // The marks change nothing of the script: the question comes, No ends the program.
    PLAY(u"click cmd_close_MM | await QUESTION | key alt+n"_s);
    expect_ended();
}

// A run from the editor as a user makes one: F5, a host command, the line
// being run marked in the script box, the host's screen, Esc to stop; then
// the script changed and run again to E:, where what is typed on the screen
// reaches the host.
void tst_e2e::f5_runs_the_script_against_sh_and_hands_the_session_over()
{
    const QString pictures = qEnvironmentVariable("PELMOMEN_SCREENSHOTS");
    const QString run_window = u"スクリプトの実行 - 無題"_s;
    const QString pid_file = in_work_dir(u"host.pid"_s);
    const QString handed_file = in_work_dir(u"handed.txt"_s);
    const QRect box(16, 28, 513, 217); // txt_cmd in the editor's client area
    const auto marked_in_box = [&] {
        const QString picture = in_work_dir(u"box.png"_s);
        if (!session_->screenshot(editor_, picture).isEmpty())
            return -1;
        const QImage image(picture);
        int marked = 0;
        for (int y = box.top(); y <= box.bottom() && y < image.height(); ++y) {
            for (int x = box.left(); x <= box.right() && x < image.width(); ++x)
                marked += image.pixel(x, y) == qRgb(0xff, 0xe8, 0x9c) ? 1 : 0;
        }
        return marked;
    };
    PLAY(u"click txt_cmd | await EDITOR | type #RUN | key Return | type R:10,'ready:' | key Return "
         u"| type S:'echo $$ > %1\\n' | key Return | type S:'echo $((6*7))\\n' | key Return "
         u"| type R:10,'42' | key Return | type W:30 | key Return | type E:"_s.arg(pid_file));
    PLAY(u"key F5 | await %1 | type env PS1=ready: /bin/sh | key Return"_s.arg(run_window));
    QVERIFY2(session_->await_true([&] { return marked_in_box() > 200; }), "the running line is not marked");
    const quint64 run = session_->await_window(run_window);
    if (!pictures.isEmpty()) {
        QCOMPARE(session_->screenshot(run, pictures + u"/run.png"_s), QString());
    }
    const pid_t host = await_file(pid_file).trimmed().toInt();
    QVERIFY(host > 0 && ::kill(host, 0) == 0);

    PLAY(u"key Escape"_s);
    QVERIFY2(session_->await_true([&] { return ::kill(host, 0) != 0 && errno == ESRCH; }), "Stop left the host running");
    QVERIFY2(session_->await_true([&] { return marked_in_box() == 0; }), "the mark stayed after Stop");

    // W:30 becomes W:3 in the editor; the run window's Start runs the script as it now stands.
    PLAY(u"click txt_cmd | await EDITOR | key ctrl+End | key Up | key End | key BackSpace | key F5 | await %1 | key alt+s"_s.arg(run_window));
    QVERIFY2(session_->await_true([&] { return marked_in_box() > 200; }), "the second run marks no line");
    QVERIFY2(session_->await_true([&] { return marked_in_box() == 0; }), "the second run did not end at E:");
    PLAY(u"type echo typed-$((1+1)) > %1 | key Return"_s.arg(handed_file));
    QCOMPARE(await_file(handed_file).trimmed(), QByteArray("typed-2"));
    PLAY(u"key ctrl+bracketright"_s);
}

QTEST_GUILESS_MAIN(tst_e2e)
#include "tst_e2e.moc"

