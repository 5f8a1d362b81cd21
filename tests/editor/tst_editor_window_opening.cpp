/*
 * Drives a shown EditorWindow through each way of opening a file and checks the text, caret,
 * focus, messages and saved bytes that result. open_through turns a Way into a call, a click, a
 * key or a drop, and open_by runs it in a window of its own and reduces what follows to an Outcome
 * that can be compared. FakeDialogs answers in place of a user, so answers have to be queued
 * before the step that raises the dialog. init gives each run a temporary current folder with a
 * script, menu.TXT, and a folder named like one, folder.TXT; cleanup takes it away.
 */
#include "common/file_names.h"
#include "editor/script_file_dialog.h"
#include "editor/ui/editor_window.h"
#include "editor/ui/script_text_edit.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/loud_failure.h"
#include "tests/support/reference_pilot.h"
#include "tests/support/test_files.h"
#include "tests/support/message_language.h"

#include <QApplication>
#include <QDir>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <functional>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString fixtures = QStringLiteral(FIXTURES_DIR);

// open_button calls the window's open() directly, while button_click and ctrl_o reach the same
// dialog through real input events. The two drops differ in the widget that receives them.
enum class Way { open_button, command_line, drop_on_window, drop_on_script_box, button_click, ctrl_o };

// Drags data over target and drops it at the point, as the window system
// does; whether the drop was taken.
bool drag_and_drop(QWidget *target, const QMimeData *data, QPoint at)
{
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(at, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // Qt creates drag events as ignored, so a target has to accept them itself. A refused enter
    // ends the drag here, as it would on a desktop: no move and no drop follow.
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(at, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    if (!move.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

// What a file manager drags: the file's address, and the address as text.
std::unique_ptr<QMimeData> file_drag(const QString &name)
{
    auto data = std::make_unique<QMimeData>();
    // The name is resolved against the current folder first, because a file address needs a full
    // path.
    const QUrl url = QUrl::fromLocalFile(QFileInfo(name).absoluteFilePath());
    data->setUrls({url});
    data->setText(url.toString());
    return data;
}

// What a user can tell after an open, and what the next file dialog offers.
struct Outcome {
    QString text;
    // The defaults are what open_by returns when the window never showed or refused the drop. The
    // empty next_dialog_name then fails the last name check in opens_as_the_open_button_does, even
    // if both runs came back empty.
    int caret = -1;
    bool selection = false;
    bool saved = false;
    bool script_has_focus = false;
    QStringList messages;
    QString next_dialog_name;
};

// Puts every field into one string, so that a single comparison covers them all and a failure can
// print both sides in full.
QString describe(const Outcome &o)
{
    // The name and the messages go in with one arg call, so a "%7" inside the name is not mistaken
    // for the place of the messages.
    return u"text \"%1\", caret %2, selection %3, saved %4, focus %5, next name \"%6\", messages [%7]"_s
        .arg(o.text).arg(o.caret).arg(o.selection).arg(o.saved).arg(o.script_has_focus)
        .arg(o.next_dialog_name, o.messages.join(u" | "_s));
}

// A shown editor window with its answered dialogs.
struct Editor {
    // Declared before the window, which is built on it: members are destroyed in reverse order, so
    // the dialogs outlive the window.
    FakeDialogs dialogs;
    EditorWindow window{dialogs};

    Editor() { window.show(); }
    bool ready() { return QTest::qWaitForWindowExposed(&window); }
};

// Opens the file the way given; false when the window refused a drop.
bool open_through(Way way, Editor &editor, const QString &name)
{
    EditorWindow &window = editor.window;
    switch (way) {
    case Way::open_button:
        // This way queues its own file answer and replaces whatever was queued. button_click and
        // ctrl_o leave the queue alone, so their callers must have put the file name there.
        editor.dialogs.file_answers = {QFileInfo(name).absoluteFilePath()};
        window.open();
        return true;
    case Way::command_line:
        window.open_file(name);
        return true;
    case Way::button_click:
        // The button is found by its object name; if that name changes, findChild gives null and
        // the click has no target.
        QTest::mouseClick(window.findChild<QPushButton *>(u"cmd_menu_open_0"_s), Qt::LeftButton);
        return true;
    case Way::ctrl_o:
        QTest::keyClick(window.script_box(), Qt::Key_O, Qt::ControlModifier);
        return true;
    case Way::drop_on_window:
    case Way::drop_on_script_box:
        break;
    }
    // On the window over a button, which takes no drops itself.
    const QWidget *button = window.findChild<QWidget *>(u"cmd_clear"_s);
    // A text edit is a scroll area and receives its drops on the viewport, not on the outer
    // widget.
    QWidget *target = way == Way::drop_on_window ? static_cast<QWidget *>(&window) : window.script_box()->viewport();
    const QPoint at = way == Way::drop_on_window ? button->mapTo(&window, button->rect().center()) : QPoint(5, 5);
    // The mime data lives only until the end of this statement. The window therefore has to take
    // the file name during the drop, as the open itself runs later, from a queued call delivered
    // below.
    if (!drag_and_drop(target, file_drag(name).get(), at))
        return false;
    // The file opens once the drop is over.
    QCoreApplication::sendPostedEvents(&window, QEvent::MetaCall);
    return true;
}

} // namespace

// The other ways of opening a file behave as the Open button does.
class tst_editor_window_opening : public QObject {
    Q_OBJECT
private slots:
    // The windows speak Japanese, as the program sets at start.
    void initTestCase() { speak_japanese(); }
    void a_name_in_shift_jis_opens_from_the_current_folder();
    // QTest runs init before and cleanup after each data row, so no row sees files or a current
    // folder left by another. The _data functions run before init and cannot use dir.
    void init();
    void cleanup();

    void opens_as_the_open_button_does_data();
    void opens_as_the_open_button_does();
    void drop_of_no_single_file_on_the_window_is_refused_data();
    void drop_of_no_single_file_on_the_window_is_refused();
    void text_dropped_in_the_script_box_is_pasted_in_one_step_data();
    void text_dropped_in_the_script_box_is_pasted_in_one_step();
    // The sound form of a lost-data fault: an open replaced a changed script
    // without a question and with no way back.
    void open_is_undone_like_a_clear_data();
    void open_is_undone_like_a_clear();
    // The sound form of the same fault: an open over a changed script asks
    // first, as the close does.
    void open_over_a_changed_script_asks_first_data();
    void open_over_a_changed_script_asks_first();
    void open_of_an_unchanged_script_asks_nothing_data();
    void open_of_an_unchanged_script_asks_nothing();

private:
    Outcome open_by(Way way, const QString &name, int messages);

    // Made by init and deleted by cleanup; valid only between the two.
    QTemporaryDir *dir = nullptr;
    QString start_dir;
};

void tst_editor_window_opening::init()
{
    fail_on_warnings();
    dir = new QTemporaryDir;
    // Read before the current folder is changed, as cleanup has to go back there.
    start_dir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir->path()));
    // The lines are written with CRLF and appear in the script box with plain line feeds, hence
    // the expected "#MENU\nW:30\n" throughout the tests.
    QVERIFY(put_file(dir->filePath(u"menu.TXT"_s), reference_pilot_file("#MENU\r\nW:30\r\n")));
    // A folder with a script's name exists but can be neither read nor written as a file. It
    // serves both as an open that fails and, later, as a save that fails.
    QVERIFY(QDir(dir->path()).mkdir(u"folder.TXT"_s));
}

void tst_editor_window_opening::cleanup()
{
    // The process leaves the temporary folder before QTemporaryDir removes it.
    QDir::setCurrent(start_dir);
    delete dir;
    // Comes last, so that a window left over fails the test without keeping the folder from being
    // removed.
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

// messages counts the messages expected after the question about the changed script. With 1, the
// queued answers are No for the question and OK for the message that follows; with 0, only No.
Outcome tst_editor_window_opening::open_by(Way way, const QString &name, int messages)
{
    Editor editor;
    if (!editor.ready())
        return {};
    FakeDialogs &dialogs = editor.dialogs;
    EditorWindow &window = editor.window;
    // Typing makes the script changed, so the open has to ask. "old" also shows whether a failed
    // open left the text alone.
    QTest::keyClicks(window.script_box(), u"old"_s);

    // The typed script given up at the question, then the open's own messages.
    dialogs.message_answers = QList<MessageAnswer>{MessageAnswer::no} + QList<MessageAnswer>(messages, MessageAnswer::ok);
    if (!open_through(way, editor, name))
        return {};

    // Everything is recorded before the second open below, which adds messages and file requests
    // of its own.
    Outcome outcome;
    outcome.text = window.script_box()->toPlainText();
    outcome.caret = window.script_box()->textCursor().position();
    outcome.selection = window.script_box()->textCursor().hasSelection();
    outcome.saved = window.is_saved();
    // The window's focusWidget names its focus child even while the window is not active; hasFocus
    // would also depend on the desktop activating it.
    outcome.script_has_focus = window.focusWidget() == window.script_box();
    for (const MessageRequest &m : dialogs.messages) {
        outcome.messages.append(u"%1 (buttons %2, icon %3, title %4)"_s.arg(m.text)
                                    .arg(int(m.buttons)).arg(int(m.icon)).arg(m.title));
    }
    // The next dialog, cancelled, tells which name it was offered.
    const qsizetype asked = dialogs.file_requests.size();
    // After a failed open the typed script is still there and changed, so this second open asks
    // again and needs its own No.
    if (!window.is_saved())
        dialogs.message_answers = {MessageAnswer::no};
    dialogs.file_answers = {std::nullopt};
    window.open();
    // The name is taken only if exactly one more file dialog came up; otherwise it stays empty and
    // the caller's check fails.
    if (dialogs.file_requests.size() == asked + 1)
        outcome.next_dialog_name = dialogs.file_requests.last().initial_name;
    window.script_box()->document()->setModified(false);
    // Clearing the document's modified flag may not be enough for the window to count the script
    // as saved; the close would then ask, and No lets it go.
    if (!window.is_saved())
        dialogs.message_answers = {MessageAnswer::no};
    window.close();
    return outcome;
}

void tst_editor_window_opening::opens_as_the_open_button_does_data()
{
    // "@" in a name stands for the temporary folder, which does not exist yet when the rows are
    // made. An empty text means the content is not compared with a literal, only with what the
    // Open button gives.
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("messages");
    const QString menu = u"#MENU\nW:30\n"_s;
    QTest::newRow("command line, full name") << Way::command_line << u"@/menu.TXT"_s << menu << 0;
    QTest::newRow("command line, name in the working folder") << Way::command_line << u"menu.TXT"_s << menu << 0;
    // The default extension completes the name: "menu" opens menu.TXT from the current folder.
    QTest::newRow("command line, name without its extension") << Way::command_line << u"menu"_s << menu << 0;
    QTest::newRow("command line, invalid bytes noticed once") << Way::command_line << fixtures + u"/odd_bytes.TXT"_s
                                                              << QString() << 1;
    QTest::newRow("command line, missing file") << Way::command_line << u"missing.TXT"_s << u"old"_s << 1;
    QTest::newRow("command line, a folder") << Way::command_line << u"folder.TXT"_s << u"old"_s << 1;
    for (const auto &[way, where] : {std::pair{Way::drop_on_window, "on the window"},
                                     std::pair{Way::drop_on_script_box, "on the script box"}}) {
        QTest::addRow("dropped %s", where) << way << u"@/menu.TXT"_s << menu << 0;
        QTest::addRow("dropped %s, invalid bytes noticed once", where) << way << fixtures + u"/odd_bytes.TXT"_s << QString() << 1;
        // The drag is still taken, since the address is that of a local file; the failure shows
        // only at the open, as one message, and "old" stays.
        QTest::addRow("dropped %s, gone before the drop", where) << way << u"@/missing.TXT"_s << u"old"_s << 1;
        QTest::addRow("dropped %s, a folder", where) << way << u"@/folder.TXT"_s << u"old"_s << 1;
    }
}

void tst_editor_window_opening::opens_as_the_open_button_does()
{
    QFETCH(Way, way);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, messages);
    name.replace(u"@"_s, dir->path());

    // The Open button is run first, on the same file and with the same answers, and its outcome is
    // the standard for the other way.
    const Outcome expected = open_by(Way::open_button, name, messages);
    const Outcome got = open_by(way, name, messages);
    QVERIFY2(describe(got) == describe(expected),
             qPrintable(u"\n got:      "_s + describe(got) + u"\n expected: "_s + describe(expected)));
    if (!text.isEmpty())
        QCOMPARE(got.text, text);
    // Holds for the rows that fail too: the next dialog starts from the name last tried, made
    // absolute and given its extension. "menu" is offered as menu.TXT in the temporary folder.
    QCOMPARE(got.next_dialog_name, QFileInfo(ScriptFileDialog::with_default_extension(name, FileDialogKind::open)).absoluteFilePath());
    // A completed open marks the script saved and hands it the focus.
    QCOMPARE(got.script_has_focus, got.saved);
}

void tst_editor_window_opening::drop_of_no_single_file_on_the_window_is_refused_data()
{
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QString>("text");
    // These files need not exist: the drag has to be refused for their number alone, before
    // anything is read.
    QTest::newRow("two files") << QList<QUrl>{QUrl::fromLocalFile(u"/tmp/a.TXT"_s), QUrl::fromLocalFile(u"/tmp/b.TXT"_s)}
                               << QString();
    QTest::newRow("a web address") << QList<QUrl>{QUrl(u"https://example.org/menu.TXT"_s)} << QString();
    QTest::newRow("text") << QList<QUrl>{} << u"W:30"_s;
}

void tst_editor_window_opening::drop_of_no_single_file_on_the_window_is_refused()
{
    QFETCH(QList<QUrl>, urls);
    QFETCH(QString, text);
    Editor editor;
    QVERIFY(editor.ready());
    FakeDialogs &dialogs = editor.dialogs;
    EditorWindow &window = editor.window;
    QMimeData data;
    if (!urls.isEmpty())
        data.setUrls(urls);
    if (!text.isEmpty())
        data.setText(text);
    // The window system shows the drag as refused.
    QVERIFY(!drag_and_drop(&window, &data, QPoint(600, 40)));
    // A drop that was wrongly taken would open its file only from a queued call. Delivering those
    // calls now lets the checks below see it.
    QCoreApplication::sendPostedEvents(&window, QEvent::MetaCall);
    QCOMPARE(window.script_box()->toPlainText(), QString());
    QVERIFY(window.is_saved());
    QVERIFY(dialogs.messages.isEmpty());
}

void tst_editor_window_opening::text_dropped_in_the_script_box_is_pasted_in_one_step_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QString>("inserted");
    QTest::newRow("plain text of two lines") << u"XY\nZ"_s << QString() << QList<QUrl>{} << u"XY\nZ"_s;
    // Both forms are in the drag, and the inserted text has to be the plain one.
    QTest::newRow("rich text: only its plain form") << u"bold"_s << u"<b>bold</b>"_s << QList<QUrl>{} << u"bold"_s;
    // Has the same two formats as a dragged file, an address and its text, but the address is not
    // local, so the text is pasted and nothing is opened.
    QTest::newRow("a web address: its text")
        << u"https://example.org/a"_s << QString() << QList<QUrl>{QUrl(u"https://example.org/a"_s)} << u"https://example.org/a"_s;
}

void tst_editor_window_opening::text_dropped_in_the_script_box_is_pasted_in_one_step()
{
    QFETCH(QString, text);
    QFETCH(QString, html);
    QFETCH(QList<QUrl>, urls);
    QFETCH(QString, inserted);
    Editor editor;
    QVERIFY(editor.ready());
    FakeDialogs &dialogs = editor.dialogs;
    EditorWindow &window = editor.window;
    ScriptTextEdit *box = window.script_box();
    // A script is opened first, so that the drop lands in lines that came from a file and the undo
    // can be checked against that file.
    dialogs.file_answers = {dir->filePath(u"menu.TXT"_s)};
    window.open();
    const QString before = box->toPlainText();

    QMimeData data;
    if (!urls.isEmpty())
        data.setUrls(urls);
    data.setText(text);
    if (!html.isEmpty())
        data.setHtml(html);
    // At the top left: the start of the script.
    QVERIFY(drag_and_drop(box->viewport(), &data, QPoint(2, 2)));
    // For the first row the box now reads "XY\nZ#MENU\nW:30\n": the last dropped line joins the
    // first line of the script.
    QCOMPARE(box->toPlainText(), inserted + before);
    QVERIFY(!window.is_saved());
    QVERIFY(dialogs.messages.isEmpty());

    // A single undo has to remove the whole drop, the two-line one included.
    box->undo();
    QCOMPARE(box->toPlainText(), before);
    // The opened lines are the file's again: saved unchanged, byte for byte.
    dialogs.file_answers = {dir->filePath(u"out.TXT"_s)};
    window.save();
    QCOMPARE(file_bytes(dir->filePath(u"out.TXT"_s)), file_bytes(dir->filePath(u"menu.TXT"_s)));
}

void tst_editor_window_opening::open_is_undone_like_a_clear_data()
{
    QTest::addColumn<Way>("way");
    QTest::newRow("Open button") << Way::open_button;
    QTest::newRow("command line") << Way::command_line;
    QTest::newRow("dropped on the window") << Way::drop_on_window;
    QTest::newRow("dropped on the script box") << Way::drop_on_script_box;
}

void tst_editor_window_opening::open_is_undone_like_a_clear()
{
    QFETCH(Way, way);
    Editor editor;
    QVERIFY(editor.ready());
    ScriptTextEdit *box = editor.window.script_box();
    // A script whose file holds bytes that only the file kept, then changed.
    const QString odd = fixtures + u"/odd_bytes.TXT"_s;
    editor.dialogs.message_answers = {MessageAnswer::ok}; // the notice of its invalid bytes
    QVERIFY(open_through(Way::open_button, editor, odd));
    // The open leaves the caret at the end of the text, so "E:" becomes the last line; the byte
    // comparison further down relies on this.
    QTest::keyClicks(box, u"E:"_s);
    const QString changed = box->toPlainText();

    editor.dialogs.message_answers = {MessageAnswer::no}; // given up at the question
    // For the Open button, open_through queues the file name itself; the other ways here bring it
    // along. Only the answer to the question had to be queued.
    QVERIFY(open_through(way, editor, dir->filePath(u"menu.TXT"_s)));
    QCOMPARE(box->toPlainText(), u"#MENU\nW:30\n"_s);
    QVERIFY(editor.window.is_saved());

    // One Ctrl+Z must take back the whole open, and it is sent as a key so that the way a user
    // undoes is what gets tested.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->toPlainText(), changed);
    // No longer the file's script: closing would ask.
    QVERIFY(!editor.window.is_saved());
    // Saved, every line keeps the bytes of its file, those that are not Shift-JIS
    // too; the typed last line, without a line break, gets one before the end marker.
    editor.dialogs.file_answers = {dir->filePath(u"back.TXT"_s)};
    editor.window.save();
    const QByteArray file = file_bytes(odd);
    const QByteArray saved = file_bytes(dir->filePath(u"back.TXT"_s));
    const QByteArray end_marker("### PILOT END ###\r\n");
    // Only what stands before the first end marker is compared: the lines of the odd file as they
    // were on disk, then "E:" with the line break the save added.
    QCOMPARE(saved.left(saved.indexOf(end_marker)), file.left(file.indexOf(end_marker)) + "E:\r\n");

    // And a redo opens the file again, its lines its own.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(box->toPlainText(), u"#MENU\nW:30\n"_s);
    editor.dialogs.file_answers = {dir->filePath(u"again.TXT"_s)};
    editor.window.save();
    QCOMPARE(file_bytes(dir->filePath(u"again.TXT"_s)), file_bytes(dir->filePath(u"menu.TXT"_s)));
}

namespace {

// The three kinds of Yes differ in what the save then meets: a file name, a cancelled dialog, or a
// target that cannot be written. Only the first lets the open go on.
enum class Reply { yes, yes_save_cancelled, yes_save_failed, no, cancel };

// Tells which ways get the file name from a file dialog, so that the test has to queue it.
// open_button is left out, as it queues its own and add_ways_rows does not use it.
bool through_a_dialog(Way way) { return way == Way::button_click || way == Way::ctrl_o; }

void add_ways_rows(const std::function<void(Way, const char *)> &row)
{
    row(Way::button_click, "開く clicked");
    row(Way::ctrl_o, "Ctrl+O");
    row(Way::drop_on_window, "dropped on the window");
    row(Way::drop_on_script_box, "dropped on the script box");
    row(Way::command_line, "named on the command line");
}

} // namespace

void tst_editor_window_opening::open_over_a_changed_script_asks_first_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<Reply>("reply");
    // Five replies for each of the five ways make 25 rows.
    add_ways_rows([](Way way, const char *how) {
        QTest::addRow("%s, Yes: saved, then opened", how) << way << Reply::yes;
        QTest::addRow("%s, Yes, Save As cancelled: not opened", how) << way << Reply::yes_save_cancelled;
        QTest::addRow("%s, Yes, save failed: not opened", how) << way << Reply::yes_save_failed;
        QTest::addRow("%s, No: opened", how) << way << Reply::no;
        QTest::addRow("%s, Cancel: nothing changed", how) << way << Reply::cancel;
    });
}

void tst_editor_window_opening::open_over_a_changed_script_asks_first()
{
    QFETCH(Way, way);
    QFETCH(Reply, reply);
    Editor editor;
    QVERIFY(editor.ready());
    editor.window.activateWindow();
    // Window shortcuts in Qt work only in the active window, so Ctrl+O would go unnoticed without
    // this wait.
    QVERIFY(QTest::qWaitForWindowActive(&editor.window));
    FakeDialogs &dialogs = editor.dialogs;
    ScriptTextEdit *box = editor.window.script_box();
    const QString menu = dir->filePath(u"menu.TXT"_s);
    const QString saved = dir->filePath(u"typed.TXT"_s);
    QTest::keyClicks(box, u"O:"_s);
    // Moves the caret from 2 to 1, neither the start nor the end, so a caret that was reset by a
    // refused open can be told from one left in place.
    box->moveCursor(QTextCursor::Left);

    // opens means the new file ends up in the box; saves means only that a Save As dialog is
    // reached, whether or not the save succeeds.
    const bool opens = reply == Reply::yes || reply == Reply::no;
    const bool saves = reply == Reply::yes || reply == Reply::yes_save_cancelled || reply == Reply::yes_save_failed;
    // The question comes before any file dialog.
    qsizetype file_dialogs_at_question = -1;
    // Only the first message sets the count, so the later message about a failed save cannot
    // overwrite it. If no message comes, -1 remains and the check against 0 fails.
    dialogs.on_message = [&](const MessageRequest &) {
        if (file_dialogs_at_question < 0)
            file_dialogs_at_question = dialogs.file_requests.size();
    };
    switch (reply) {
    case Reply::yes: dialogs.message_answers = {MessageAnswer::yes}; dialogs.file_answers = {saved}; break;
    case Reply::yes_save_cancelled: dialogs.message_answers = {MessageAnswer::yes}; dialogs.file_answers = {std::nullopt}; break;
    case Reply::yes_save_failed:
        dialogs.message_answers = {MessageAnswer::yes, MessageAnswer::ok}; // and the message of the failure
        dialogs.file_answers = {dir->filePath(u"folder.TXT"_s)};
        break;
    case Reply::no: dialogs.message_answers = {MessageAnswer::no}; break;
    case Reply::cancel: dialogs.message_answers = {MessageAnswer::cancel}; break;
    }
    // The name to open goes behind the answer for the save, as the dialogs come in that order: for
    // a click with Yes the queue is typed.TXT, then menu.TXT. Where no open follows, no name is
    // queued.
    if (opens && through_a_dialog(way))
        dialogs.file_answers.append(menu);
    QVERIFY(open_through(way, editor, menu));

    QVERIFY(dialogs.messages.size() >= 1);
    // The reference points into the list of messages and is last used before the close below,
    // which may add to that list.
    const MessageRequest &question = dialogs.messages[0];
    QCOMPARE(question.text, u"■ＭＹオリジナルメニューが変更されています\n保存しますか？"_s);
    QCOMPARE(question.buttons, MessageButtons::yes_no_cancel);
    QCOMPARE(question.icon, MessageIcon::question);
    QCOMPARE(question.title, u"終了確認"_s);
    QCOMPARE(question.default_button, MessageDefault::first);
    QCOMPARE(file_dialogs_at_question, 0);
    // A click answered Yes gives two dialogs, a drop answered Yes one, and Cancel none.
    QCOMPARE(dialogs.file_requests.size(), qsizetype(saves ? 1 : 0) + qsizetype(opens && through_a_dialog(way) ? 1 : 0));
    if (saves)
        QCOMPARE(dialogs.file_requests[0].kind, FileDialogKind::save_as);

    if (opens) {
        QCOMPARE(box->toPlainText(), u"#MENU\nW:30\n"_s);
        QVERIFY(editor.window.is_saved());
    } else {
        QCOMPARE(box->toPlainText(), u"O:"_s);
        QCOMPARE(box->textCursor().position(), 1);
        QVERIFY(!editor.window.is_saved());
    }
    // In the failed save the target was folder.TXT, so typed.TXT may exist only after a Yes that
    // was carried through.
    QCOMPARE(QFileInfo::exists(saved), reply == Reply::yes);
    if (reply == Reply::yes)
        QCOMPARE(file_bytes(saved), reference_pilot_file("O:"_ba));
    // The script not replaced, the close still asks; replaced, it does not.
    dialogs.on_message = {};
    // Counted before the close, so that just the question of the close itself is measured: one
    // more if the typed script is still there, none if it was replaced.
    const qsizetype asked = dialogs.messages.size();
    if (!opens)
        dialogs.message_answers = {MessageAnswer::no};
    editor.window.close();
    QCOMPARE(dialogs.messages.size(), asked + (opens ? 0 : 1));
}

void tst_editor_window_opening::open_of_an_unchanged_script_asks_nothing_data()
{
    QTest::addColumn<Way>("way");
    add_ways_rows([](Way way, const char *how) { QTest::addRow("%s", how) << way; });
}

void tst_editor_window_opening::open_of_an_unchanged_script_asks_nothing()
{
    QFETCH(Way, way);
    Editor editor;
    QVERIFY(editor.ready());
    editor.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&editor.window));
    // Typed and saved: unchanged since.
    QTest::keyClicks(editor.window.script_box(), u"O:"_s);
    editor.dialogs.file_answers = {dir->filePath(u"typed.TXT"_s)};
    // The save has to have succeeded for the script to count as unchanged; otherwise the open
    // below would rightly ask.
    QCOMPARE(editor.window.save(), EditorWindow::SaveResult::saved);
    // The list is replaced, as the save has already used its answer. Drops and the command line
    // need no dialog, and so no new answer.
    if (through_a_dialog(way))
        editor.dialogs.file_answers = {dir->filePath(u"menu.TXT"_s)};
    QVERIFY(open_through(way, editor, dir->filePath(u"menu.TXT"_s)));
    QVERIFY(editor.dialogs.messages.isEmpty());
    QCOMPARE(editor.window.script_box()->toPlainText(), u"#MENU\nW:30\n"_s);
}

// pelmomen テスト.TXT in the folder of a script named in Shift-JIS: the name
// made whole by the folder lost its bytes, as Qt's file classes read them.
void tst_editor_window_opening::a_name_in_shift_jis_opens_from_the_current_folder()
{
    const QByteArray name = "\x83\x65\x83\x58\x83\x67.TXT";
    // Joined as bytes, never as a QString: 0x83 cannot begin a UTF-8 character, so the name would
    // not survive the conversion.
    const QByteArray full = QFile::encodeName(dir->path()) + '/' + name;
    const int fd = ::open(full.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    QVERIFY(fd >= 0);
    const QByteArray script = "### PILOT START ### 3\r\nO:\r\n### PILOT END ###\r\nCHCK_0096\r\n"_ba;
    // The result is kept rather than checked at once, so that the descriptor is closed even after
    // a short write.
    const bool written = ::write(fd, script.constData(), size_t(script.size())) == script.size();
    QVERIFY(::close(fd) == 0 && written);
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir->path()));
    // Qt's removal of the folder cannot reach a name that is not UTF-8.
    const auto restore = qScopeGuard([&before, &full] {
        // Runs when the test ends, also after a failed check. The editor is declared later and is
        // therefore destroyed before the file goes.
        QDir::setCurrent(before);
        ::unlink(full.constData());
    });
    Editor editor;
    QVERIFY(editor.ready());
    // The bare name is passed, without its folder, so the open has to find the file through the
    // current folder.
    editor.window.open_file(file_names::from_bytes(name));
    QCOMPARE(editor.window.script_box()->toPlainText(), u"O:\n"_s);
}

// QTEST_MAIN supplies the main function and the QApplication the windows need. The moc output is
// included after it because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(tst_editor_window_opening)
#include "tst_editor_window_opening.moc"
