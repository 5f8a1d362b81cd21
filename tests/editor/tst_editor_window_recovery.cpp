#include "editor/recovery/recovery_copy.h"
#include "editor/recovery/recovery_keeper.h"
#include "editor/recovery/recovery_store.h"
#include "editor/ui/editor_window.h"
#include "editor/ui/script_text_edit.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/reference_pilot.h"
#include "tests/support/loud_failure.h"
#include "tests/support/test_files.h"
#include "tests/support/message_language.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString question = u"前回保存されなかったスクリプトがあります。復元しますか？"_s;

QStringList copies_in(const QString &dir)
{
    return QDir(dir).entryList({u"*.copy"_s}, QDir::Files);
}

} // namespace

// The recovery copy seen from the editor window: what it holds, when it goes,
// and the question at the next start.
class tst_editor_window_recovery : public QObject {
    Q_OBJECT
private slots:
    // The windows speak Japanese, as the program sets at start.
    void initTestCase() { speak_japanese(); }
    void init();
    void cleanup();

    void start_without_a_copy_asks_nothing();
    void yes_restores_the_script_as_it_was();
    void restored_script_saves_its_lines_bytes_and_clears_both_copies();
    void no_removes_the_copy();
    void copy_holds_what_a_save_would_write();
    void line_a_save_would_refuse_comes_back_after_a_kill();
    void restored_script_saves_as_its_copy_data();
    void restored_script_saves_as_its_copy();
    void copy_goes_when_saved_or_given_up_data();
    void copy_goes_when_saved_or_given_up();
    void copy_that_cannot_be_written_is_said_once();
    void save_over_the_restored_script_s_file_asks_if_it_changed_data();
    void save_over_the_restored_script_s_file_asks_if_it_changed();
    void copy_stays_as_it_was_while_an_open_replaces_the_text_data();
    void copy_stays_as_it_was_while_an_open_replaces_the_text();

private:
    void leave_copy(const QString &source, const QByteArray &body, const QList<RecoveryCopy::TextLine> &text_lines = {});
    void start_window(const QString &state_dir, RecoveryKeeper::Clock clock = {});
    // Gone as a killed program goes (nothing removed, the lock let go), then
    // started again and Yes answered: whether a script was restored.
    bool restored_after_a_kill();

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<FakeDialogs> dialogs;
    std::unique_ptr<RecoveryStore> store;
    std::unique_ptr<EditorWindow> window;
    std::unique_ptr<RecoveryKeeper> keeper;

    QString state_dir() const { return dir->filePath(u"state"_s); }
    ScriptTextEdit *box() const { return window->script_box(); }
};

void tst_editor_window_recovery::init()
{
    fail_on_warnings();
    dir = std::make_unique<QTemporaryDir>();
    dialogs = std::make_unique<FakeDialogs>(SourcePlace::current());
}

void tst_editor_window_recovery::cleanup()
{
    keeper.reset();
    window.reset();
    store.reset();
    dialogs.reset();
    dir.reset();
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

// A copy as a program that was killed leaves it.
void tst_editor_window_recovery::leave_copy(const QString &source, const QByteArray &body,
                                       const QList<RecoveryCopy::TextLine> &text_lines)
{
    RecoveryStore killed(state_dir());
    RecoveryCopy copy;
    copy.source_file = source;
    copy.set_body(body);
    copy.text_lines = text_lines;
    QCOMPARE(killed.write(encode_recovery_copy(copy)), std::nullopt);
}

void tst_editor_window_recovery::start_window(const QString &state, RecoveryKeeper::Clock clock)
{
    store = std::make_unique<RecoveryStore>(state);
    window = std::make_unique<EditorWindow>(*dialogs);
    keeper = std::make_unique<RecoveryKeeper>(*store, [this](RecoveryPieces &out) { window->recovery_copy(out); }, std::move(clock));
    window->keep_recovery_copies(keeper.get());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

bool tst_editor_window_recovery::restored_after_a_kill()
{
    keeper.reset();
    window.reset();
    store.reset();
    dialogs->message_answers = {MessageAnswer::yes};
    start_window(state_dir());
    return !QTest::currentTestFailed() && window->offer_recovery(*store);
}

void tst_editor_window_recovery::start_without_a_copy_asks_nothing()
{
    start_window(state_dir());
    QVERIFY(!window->offer_recovery(*store));
    QVERIFY(dialogs->messages.isEmpty());
    QCOMPARE(box()->toPlainText(), QString());
    QVERIFY(window->is_saved());
}

void tst_editor_window_recovery::yes_restores_the_script_as_it_was()
{
    // Empty lines, a marker-like line, a line a save would refuse, no final break.
    leave_copy(dir->filePath(u"menu.TXT"_s), "S:'A'\r\n\r\n### PILOT END ###\r\n\r\nE:"_ba, {{3, u"W:5 〜"_s}});
    dialogs->message_answers = {MessageAnswer::yes};
    start_window(state_dir());
    QVERIFY(window->offer_recovery(*store));

    QCOMPARE(dialogs->messages.size(), 1);
    QVERIFY(dialogs->messages[0].text.startsWith(question));
    QCOMPARE(dialogs->messages[0].buttons, MessageButtons::yes_no);
    QCOMPARE(dialogs->messages[0].icon, MessageIcon::question);
    QCOMPARE(box()->toPlainText(), u"S:'A'\n\n### PILOT END ###\nW:5 〜\nE:"_s);
    QVERIFY(!window->is_saved());
    QVERIFY(box()->hasFocus());

    // The file it came from is the next dialog's starting name.
    dialogs->file_answers = {std::nullopt};
    window->save();
    QCOMPARE(dialogs->file_requests.size(), 1);
    QCOMPARE(dialogs->file_requests[0].initial_name, dir->filePath(u"menu.TXT"_s));
}

void tst_editor_window_recovery::restored_script_saves_its_lines_bytes_and_clears_both_copies()
{
    // ED 40 comes back from the codec as FA 5C: only kept bytes stay ED 40.
    const QByteArray body("O:\r\n\xED\x40\r\n\x80\r\n", 11);
    leave_copy(QString(), body);
    dialogs->message_answers = {MessageAnswer::yes};
    start_window(state_dir());
    QVERIFY(window->offer_recovery(*store));
    // Until the restored script is saved, its own copy stands in for the old one.
    QCOMPARE(copies_in(state_dir()).size(), 1);
    QCOMPARE(dir->filePath(u"state/"_s) + copies_in(state_dir())[0], store->own_copy_path());

    dialogs->file_answers = {dir->filePath(u"saved.TXT"_s)};
    window->save();
    QCOMPARE(file_bytes(dir->filePath(u"saved.TXT"_s)), reference_pilot_file(body));
    keeper->finish();
    QVERIFY(copies_in(state_dir()).isEmpty());
}

void tst_editor_window_recovery::no_removes_the_copy()
{
    leave_copy(QString(), "O:\r\n"_ba);
    dialogs->message_answers = {MessageAnswer::no};
    start_window(state_dir());
    QVERIFY(!window->offer_recovery(*store));
    QCOMPARE(dialogs->messages.size(), 1);
    QCOMPARE(box()->toPlainText(), QString());
    QVERIFY(window->is_saved());
    QVERIFY(copies_in(state_dir()).isEmpty());

    // Asked once: the next start finds nothing.
    RecoveryStore next(state_dir());
    QVERIFY(next.claim_orphans().empty());
}

void tst_editor_window_recovery::copy_holds_what_a_save_would_write()
{
    start_window(state_dir());
    QTest::keyClicks(box(), u"O:"_s);
    QTest::keyClick(box(), Qt::Key_Return);
    QTest::keyClicks(box(), u"S:'"_s);
    box()->insertPlainText(u"あ'"_s);
    keeper->write_now();
    keeper->finish();

    const std::optional<RecoveryCopy> copy = decode_recovery_copy(file_bytes(store->own_copy_path()));
    QVERIFY(copy);
    QCOMPARE(copy->file_content, reference_pilot_file("O:\r\nS:'\x82\xA0'"_ba));
    QVERIFY(copy->text_lines.isEmpty());

    dialogs->file_answers = {dir->filePath(u"a.TXT"_s)};
    window->save();
    QCOMPARE(file_bytes(dir->filePath(u"a.TXT"_s)), copy->file_content);
}

void tst_editor_window_recovery::copy_goes_when_saved_or_given_up_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("stays");
    QTest::newRow("saved") << u"save"_s << false;
    QTest::newRow("No at the close question") << u"no"_s << false;
    QTest::newRow("another file opened, No at its question") << u"open no"_s << false;
    QTest::newRow("another file opened, Yes and saved first") << u"open yes"_s << false;
    // The script is still the user's: a kill now must not lose it.
    QTest::newRow("Cancel at the open's question") << u"open cancel"_s << true;
    QTest::newRow("No, then the Open dialog cancelled") << u"open no, dialog cancelled"_s << true;
    QTest::newRow("No, then a file that cannot be read") << u"open no, missing file"_s << true;
}

void tst_editor_window_recovery::copy_goes_when_saved_or_given_up()
{
    QFETCH(QString, how);
    QFETCH(bool, stays);
    start_window(state_dir());
    QTest::keyClicks(box(), u"O:"_s);
    keeper->write_now();
    keeper->finish();
    QCOMPARE(copies_in(state_dir()).size(), 1);
    const QByteArray copy = file_bytes(store->own_copy_path());

    if (how == u"save"_s) {
        dialogs->file_answers = {dir->filePath(u"a.TXT"_s)};
        window->save();
    } else if (how == u"no"_s) {
        dialogs->message_answers = {MessageAnswer::no};
        window->close();
    } else {
        const QString other = dir->filePath(u"other.TXT"_s);
        QVERIFY(put_file(other, "E:\r\n"));
        if (how == u"open yes"_s) {
            dialogs->message_answers = {MessageAnswer::yes};
            dialogs->file_answers = {dir->filePath(u"a.TXT"_s), other};
        } else if (how == u"open cancel"_s) {
            dialogs->message_answers = {MessageAnswer::cancel};
        } else if (how.endsWith(u"dialog cancelled"_s)) {
            dialogs->message_answers = {MessageAnswer::no};
            dialogs->file_answers = {std::nullopt};
        } else if (how.endsWith(u"missing file"_s)) {
            dialogs->message_answers = {MessageAnswer::no, MessageAnswer::ok};
            dialogs->file_answers = {dir->filePath(u"missing.TXT"_s)};
        } else {
            dialogs->message_answers = {MessageAnswer::no};
            dialogs->file_answers = {other};
        }
        window->open();
    }
    keeper->finish();
    if (!stays) {
        QVERIFY(copies_in(state_dir()).isEmpty());
        return;
    }
    QCOMPARE(box()->toPlainText(), u"O:"_s);
    QVERIFY(!window->is_saved());
    QCOMPARE(file_bytes(store->own_copy_path()), copy);

    // Killed now, the next start offers the script back.
    QVERIFY(restored_after_a_kill());
    QCOMPARE(box()->toPlainText(), u"O:"_s);
}

void tst_editor_window_recovery::copy_that_cannot_be_written_is_said_once()
{
    // A file where the folder should be: even root cannot write there.
    QVERIFY(put_file(state_dir(), {}));
    start_window(state_dir() + u"/pelmomen"_s);
    QTest::keyClicks(box(), u"O:"_s);
    dialogs->message_answers = {MessageAnswer::ok};
    keeper->write_now();
    keeper->finish();
    QTRY_COMPARE(dialogs->messages.size(), 1);
    QVERIFY(dialogs->messages[0].text.contains(u"復元用のコピーを書き込めません"_s));

    // The work goes on undisturbed, and nothing more is said.
    QTest::keyClicks(box(), u"E:"_s);
    keeper->write_now();
    keeper->finish();
    QCoreApplication::processEvents();
    QCOMPARE(dialogs->messages.size(), 1);
    QCOMPARE(box()->toPlainText(), u"O:E:"_s);
    dialogs->file_answers = {dir->filePath(u"a.TXT"_s)};
    window->save();
    QCOMPARE(file_bytes(dir->filePath(u"a.TXT"_s)), reference_pilot_file("O:E:"_ba));
}

// A typed line that CP932 cannot hold is still the user's work: the copy keeps
// it, and it comes back in its place.
void tst_editor_window_recovery::line_a_save_would_refuse_comes_back_after_a_kill()
{
    start_window(state_dir());
    QTest::keyClicks(box(), u"O:"_s);
    QTest::keyClick(box(), Qt::Key_Return);
    box()->insertPlainText(u"S:'é😀'"_s);
    QTest::keyClick(box(), Qt::Key_Return);
    QTest::keyClicks(box(), u"E:"_s);
    keeper->write_now();
    keeper->finish();

    QVERIFY(restored_after_a_kill());
    QCOMPARE(box()->toPlainText(), u"O:\nS:'é😀'\nE:"_s);
}

void tst_editor_window_recovery::restored_script_saves_as_its_copy_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("last line typed without Enter") << u"#M\n'xyz"_s << "#M\r\n'xyz\r\n"_ba;
    QTest::newRow("last line ended by Enter") << u"#M\nE:\n"_s << "#M\r\nE:\r\n"_ba;
    QTest::newRow("a marker typed at the end") << u"E:### PILOT END ###"_s << "E:### PILOT END ###\r\n"_ba;
}

// The copy holds what a save writes, the end marker on a line of its own; the
// restored script is the text as typed, and saved, opened and saved again it
// writes those bytes each time.
void tst_editor_window_recovery::restored_script_saves_as_its_copy()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, body);
    start_window(state_dir());
    QTest::keyClicks(box(), u"x"_s);
    box()->setPlainText(text);
    keeper->write_now();
    keeper->finish();
    QVERIFY(restored_after_a_kill());
    QCOMPARE(box()->toPlainText(), text);
    const std::optional<RecoveryCopy> copy = decode_recovery_copy(file_bytes(store->own_copy_path()));
    QVERIFY(copy);
    QCOMPARE(copy->file_content, reference_pilot_file(body));
    for (const QString &name : {u"first.TXT"_s, u"again.TXT"_s}) {
        dialogs->file_answers = {dir->filePath(name)};
        QCOMPARE(window->save(), EditorWindow::SaveResult::saved);
        QCOMPARE(file_bytes(dir->filePath(name)), copy->file_content);
        dialogs->file_answers = {dir->filePath(name)};
        window->open();
    }
}

void tst_editor_window_recovery::save_over_the_restored_script_s_file_asks_if_it_changed_data()
{
    QTest::addColumn<bool>("earlier_version"); // the copy as written before copies held a stamp
    QTest::addColumn<bool>("changed");         // by another program, after the kill
    QTest::addColumn<bool>("asks");
    QTest::newRow("file changed by another program") << false << true << true;
    QTest::newRow("file as it was read") << false << false << false;
    QTest::newRow("earlier copy, file changed") << true << true << true;
    // Whether the file changed is not known: better one question too many.
    QTest::newRow("earlier copy, file as it was read") << true << false << true;
}

// After a restore, another program's change to the script's file must not be
// overwritten unasked, as it is not after an open.
void tst_editor_window_recovery::save_over_the_restored_script_s_file_asks_if_it_changed()
{
    QFETCH(bool, earlier_version);
    QFETCH(bool, changed);
    QFETCH(bool, asks);
    const QString file = dir->filePath(u"a.TXT"_s);
    QVERIFY(put_file(file, reference_pilot_file("O:\r\n"_ba)));
    start_window(state_dir());
    dialogs->file_answers = {file};
    window->open();
    QTest::keyClicks(box(), u"E:"_s);
    keeper->write_now();
    keeper->finish();
    const QString copy_path = store->own_copy_path();
    QByteArray copy = file_bytes(copy_path);
    QVERIFY(copy.contains("\norigin "));

    // Gone as a killed program goes; then the other program writes.
    keeper.reset();
    window.reset();
    store.reset();
    if (earlier_version) {
        const qsizetype from = copy.indexOf("\norigin ") + 1;
        QVERIFY(put_file(copy_path, copy.remove(from, copy.indexOf('\n', from) + 1 - from)));
    }
    const QByteArray theirs = reference_pilot_file("W:1\r\nE:\r\n"_ba);
    if (changed)
        QVERIFY(put_file(file, theirs));

    dialogs->message_answers = {MessageAnswer::yes};
    start_window(state_dir());
    QVERIFY(window->offer_recovery(*store));
    dialogs->messages.clear();
    dialogs->file_answers = {file};
    if (asks)
        dialogs->message_answers = {MessageAnswer::no};
    const EditorWindow::SaveResult result = window->save();
    if (!asks) {
        QVERIFY(dialogs->messages.isEmpty());
        QCOMPARE(result, EditorWindow::SaveResult::saved);
        QCOMPARE(file_bytes(file), reference_pilot_file("O:\r\nE:"_ba));
        return;
    }
    QCOMPARE(dialogs->messages.size(), 1);
    QVERIFY2(dialogs->messages[0].text.contains(u"ほかのプログラムによって変更されています"_s), qPrintable(dialogs->messages[0].text));
    QCOMPARE(dialogs->messages[0].default_button, MessageDefault::second);
    QCOMPARE(result, EditorWindow::SaveResult::failed);
    QCOMPARE(file_bytes(file), changed ? theirs : reference_pilot_file("O:\r\n"_ba));
    QVERIFY(!window->is_saved());
}

void tst_editor_window_recovery::copy_stays_as_it_was_while_an_open_replaces_the_text_data()
{
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("open completed") << false;
    QTest::newRow("open cancelled") << true;
}

// The copy falls due while a long open puts its text in: half of the box is
// then the new file's, while its lines still know the earlier script. The
// copy of the script as it was must stay.
void tst_editor_window_recovery::copy_stays_as_it_was_while_an_open_replaces_the_text()
{
    QFETCH(bool, cancelled);
    qint64 now = 0;
    start_window(state_dir(), [&now] { return now; });
    // Line 2 is kept in the copy as text: CP932 cannot hold it.
    QTest::keyClicks(box(), u"O:"_s);
    QTest::keyClick(box(), Qt::Key_Return);
    box()->insertPlainText(u"S:'é😀'"_s);
    QTest::keyClick(box(), Qt::Key_Return);
    QTest::keyClicks(box(), u"E"_s);
    now += RecoverySchedule::longest_wait_ms;
    keeper->write_if_due();
    keeper->finish();
    const QByteArray before = file_bytes(store->own_copy_path());
    const std::optional<RecoveryCopy> copy = decode_recovery_copy(before);
    QVERIFY(copy);
    QCOMPARE(copy->text_lines.size(), 1);
    QCOMPARE(copy->text_lines[0].line, 1);
    QCOMPARE(copy->text_lines[0].text, u"S:'é😀'"_s);
    // Typed since: a copy is due again.
    QTest::keyClicks(box(), u":"_s);

    const QByteArray line = "S:'"_ba + QByteArray(1000, 'x') + "'\r\n"_ba;
    const QString big = dir->filePath(u"big.TXT"_s);
    QVERIFY(put_file(big, reference_pilot_file(line.repeated(4 * 1024))));
    bool fell_due = false;
    QByteArray during;
    // The text goes in over the second half of the bar.
    dialogs->on_progress = [&](qint64 done, qint64 total) {
        if (fell_due || done * 5 < total * 3)
            return;
        fell_due = true;
        now += RecoverySchedule::longest_wait_ms;
        keeper->write_if_due();
        keeper->finish();
        during = file_bytes(store->own_copy_path());
    };
    if (cancelled)
        dialogs->cancel_progress_at = 0.75;
    dialogs->message_answers = {MessageAnswer::no};
    dialogs->file_answers = {big};
    window->open();
    QVERIFY(fell_due);
    QCOMPARE(during, before);
    QCOMPARE(box()->toPlainText() == u"O:\nS:'é😀'\nE:"_s, cancelled);

    now += RecoverySchedule::longest_wait_ms;
    keeper->write_if_due();
    keeper->finish();
    if (!cancelled) {
        QVERIFY(!QFileInfo::exists(store->own_copy_path()));
        return;
    }
    // Once the open is given up, the copy is the script as typed.
    const std::optional<RecoveryCopy> after = decode_recovery_copy(file_bytes(store->own_copy_path()));
    QVERIFY(after);
    QVERIFY(after->body().startsWith("O:\r\n"));
    QVERIFY(after->body().endsWith("\r\nE:"));
    QCOMPARE(after->text_lines.size(), 1);
    QCOMPARE(after->text_lines[0].text, u"S:'é😀'"_s);
}

QTEST_MAIN(tst_editor_window_recovery)
#include "tst_editor_window_recovery.moc"
