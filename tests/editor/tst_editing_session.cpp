/*
 * Runs the editing session's save, open, close, compose and recovery against a script box that is
 * a plain string and dialogs whose answers are queued beforehand. A test puts text in the box,
 * sets file_answers and message_answers, calls one session method, and then compares its result,
 * the box, the files on disk and the messages shown. The box reports each change of its text to
 * the session, which is how is_saved() turns false. Files are written by write_script() and read
 * back by script_in(), so expected contents are script text with plain line breaks.
 */
#include "common/cp932_twins.h"
#include "editor/editing_session.h"
#include "editor/editor_messages.h"
#include "editor/recovery/recovery_copy.h"
#include "editor/recovery/recovery_store.h"
#include "editor/body_lines.h"
#include "editor/file_lines.h"
#include "editor/script_body.h"
#include "editor/script_box.h"
#include "editor/script_file_dialog.h"
#include "script/script_reader.h"
#include "tests/support/fake_dialogs.h"
#include "tests/support/loud_failure.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The script box as the session sees it: its text, lines apart by '\n', and
// what the session did to it. Every change of the text is told, as the real
// box tells it.
class FakeScriptBox : public ScriptBox {
public:
    // Has to be set before anything changes the text, since calling an empty std::function throws;
    // init() does it.
    std::function<void()> changed;
    QString text;
    int ends_shown = 0;

    // Typing goes on at the end, without a break of its own: W:2 typed after W:1 and a break makes
    // a second line.
    void type(const QString &typed)
    {
        text += typed;
        changed();
    }

    // In small pieces, so that a save is written in several.
    std::unique_ptr<BodyWalk> walk_body(qsizetype) const override
    {
        // The text's lines go through the same BodyWalk type that reports what cannot be stored.
        // The size passed in is ignored in favour of the fixed 4.
        return std::make_unique<BodyWalk>(std::make_unique<TextLines>(text, u'\n'), files_, 4);
    }
    qint64 body_size_hint() const override { return text.size(); }
    // Reads the whole body for its findings alone: the list is asked for after skip_rest() has
    // gone through the lines to the end.
    QList<UnstorableLine> unstorable_lines() const override
    {
        const std::unique_ptr<BodyWalk> walk = walk_body(0);
        walk->skip_rest();
        return walk->unstorable();
    }
    // Asks about a cancel once, before the text is touched, so a cancelled load leaves the old
    // script and reports no change. The function may be empty, hence the first test.
    bool load(ReadScript script, const ByteProgress &, const std::function<bool()> &cancelled) override
    {
        if (cancelled && cancelled())
            return false;
        text = script.text();
        changed();
        return true;
    }
    // Changes just the lines listed, such as a wave dash U+301C that becomes U+FF5E, and tells the
    // session once for all of them. The line numbers count from 0 and must lie within the present
    // text.
    void replace_twins(const QList<UnstorableLine> &lines) override
    {
        QStringList all = text.split(u'\n');
        for (const UnstorableLine &line : lines)
            all[line.line] = cp932::replace_twins(all[line.line]);
        text = all.join(u'\n');
        changed();
    }
    // value() gives an empty string for a line number that is out of range.
    QString line_text(qsizetype line) const override { return text.split(u'\n').value(line); }
    // True for W:1, false for W:1 with a break after it, and false for an empty text.
    bool last_line_has_text() const override { return !text.isEmpty() && !text.endsWith(u'\n'); }
    // Puts whole lines back by number. Splitting and joining at the break keeps a last break, as
    // that gives an empty last entry.
    void set_line_texts(const QList<RecoveryCopy::TextLine> &lines) override
    {
        QStringList all = text.split(u'\n');
        for (const RecoveryCopy::TextLine &line : lines)
            all[line.line] = line.text;
        text = all.join(u'\n');
        changed();
    }
    // Goes in at the end, as this box has no caret, and brings its own break.
    void insert_composed_line(const QString &line) override
    {
        text += line + u'\n';
        changed();
    }
    void show_end() override { ++ends_shown; }

private:
    // Stays as constructed, so the box knows of no line that came from a file.
    FileLines files_;
};

// A composer the session must never show itself: the seam answers for it.
class UnshownComposer : public LineComposer {
public:
    // Failing the test is the point; the empty result is there so that the session can carry on as
    // after a cancel.
    std::optional<QString> compose(const QString &letter) override
    {
        fail_running_test(u"the composer was shown past the dialog seam for "_s + letter);
        return std::nullopt;
    }
};

// What a file holds as the editor reads it back; "(none)" when there is no file.
QString script_in(const QString &path)
{
    // An empty path counts as no file too, which the rows with a cancelled Save As rely on.
    if (!QFile::exists(path))
        return u"(none)"_s;
    const ReadOutcome read = read_script_file(path);
    return read.ok ? read.script.text() : u"(unreadable)"_s;
}

// Writes a script as another program would, past the session. The text must fit Latin-1, and the
// checksum line is fixed, not worked out from the body. The file is closed on return, so its
// content is complete for the next reader.
void write_script(const QString &path, const QString &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray body = text.toLatin1().replace("\n", "\r\n");
    file.write("### PILOT START ### 3\r\n" + body + "### PILOT END ###\r\nCHCK_0000\r\n");
}

} // namespace

// The editor's flows without a window: each table row is one way the user
// answers the questions of a save, a close, an open or a recovery offer.
class tst_editing_session : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void save_answers_data();
    void save_answers();
    void save_over_a_file_changed_elsewhere_data();
    void save_over_a_file_changed_elsewhere();
    void close_answers_data();
    void close_answers();
    void open_over_a_changed_script_data();
    void open_over_a_changed_script();
    void a_file_that_cannot_be_read_changes_nothing();
    void open_file_takes_a_name_as_open_takes_it();
    void composed_line_goes_into_the_box_data();
    void composed_line_goes_into_the_box();
    void recovery_offer_data();
    void recovery_offer();
    void an_unreadable_recovery_copy_is_told_and_kept();

private:
    QString path(const QString &name) const { return dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<FakeDialogs> dialogs;
    std::unique_ptr<FakeScriptBox> box;
    std::unique_ptr<EditingSession> session;
};

void tst_editing_session::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    dialogs = std::make_unique<FakeDialogs>(SourcePlace::current());
    box = std::make_unique<FakeScriptBox>();
    session = std::make_unique<EditingSession>(*box, *dialogs);
    // Comes after the session is made, as the callback uses it; the box must not change before
    // this.
    box->changed = [this] { session->script_changed(); };
}

void tst_editing_session::cleanup()
{
    // The session was built on the box and the dialogs, so it goes before them; the folder goes
    // last.
    session.reset();
    box.reset();
    dialogs.reset();
    dir.reset();
}

void tst_editing_session::save_answers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("file");        // answered in the Save As dialog; empty: cancelled
    // One answer for each message expected, in order; the test takes the length of this list as
    // the number of messages.
    QTest::addColumn<QList<MessageAnswer>>("answers");
    QTest::addColumn<EditingSession::SaveResult>("result");
    QTest::addColumn<QString>("written");     // what the file then holds
    QTest::addColumn<QString>("box_after");
    using R = EditingSession::SaveResult;
    const QList<MessageAnswer> none;

    // The typed line has no break at its end. The file gets one, while the box stays as typed.
    QTest::newRow("saved") << u"S:'A'"_s << u"a.TXT"_s << none << R::saved << u"S:'A'\n"_s << u"S:'A'"_s;
    QTest::newRow("a name without an extension gets .TXT")
        << u"W:1"_s << u"menu"_s << none << R::saved << u"W:1\n"_s << u"W:1"_s;
    QTest::newRow("Save As cancelled") << u"W:1"_s << QString() << none << R::cancelled << u"(none)"_s << u"W:1"_s;
    // Yes changes the box as well as the file, so that both hold the same character afterwards;
    // No, in the next row, changes neither.
    QTest::newRow("a look-alike replaced on Yes")
        << u"P:1\u301C2"_s << u"a.TXT"_s << QList{MessageAnswer::yes} << R::saved << u"P:1\uFF5E2\n"_s
        << u"P:1\uFF5E2"_s;
    QTest::newRow("a look-alike kept on No")
        << u"P:1\u301C2"_s << u"a.TXT"_s << QList{MessageAnswer::no} << R::failed << u"(none)"_s
        << u"P:1\u301C2"_s;
    // There is nothing to replace the character with, so the message has just an OK, and no file
    // is made.
    QTest::newRow("a character CP932 cannot hold refuses the save")
        << u"P:\U0001F600"_s << u"a.TXT"_s << QList{MessageAnswer::ok} << R::failed << u"(none)"_s
        << u"P:\U0001F600"_s;
    QTest::newRow("a folder that does not exist fails the save")
        << u"W:1"_s << u"no such folder/a.TXT"_s << QList{MessageAnswer::ok} << R::failed << u"(none)"_s
        << u"W:1"_s;
}

void tst_editing_session::save_answers()
{
    QFETCH(QString, typed);
    QFETCH(QString, file);
    QFETCH(QList<MessageAnswer>, answers);
    QFETCH(EditingSession::SaveResult, result);
    QFETCH(QString, written);
    QFETCH(QString, box_after);

    box->type(typed);
    const QString name = file.isEmpty() ? QString() : path(file);
    // An empty optional is the dialog cancelled, which is not the same as a name that is empty.
    dialogs->file_answers = {file.isEmpty() ? std::nullopt : std::optional(name)};
    dialogs->message_answers = answers;

    QCOMPARE(session->save(), result);
    QCOMPARE(dialogs->messages.size(), answers.size());
    QCOMPARE(session->is_saved(), result == EditingSession::SaveResult::saved);
    QCOMPARE(box->text, box_after);
    // The name the session should have used: menu becomes menu.TXT. After a cancel it is empty,
    // and file_name() must then be empty as well.
    const QString saved_as = file.isEmpty() ? QString()
                                            : ScriptFileDialog::with_default_extension(name, FileDialogKind::save_as);
    QCOMPARE(script_in(saved_as), written);
    // The file chosen is offered again, saved or not.
    QCOMPARE(session->file_name(), saved_as);
}

void tst_editing_session::save_over_a_file_changed_elsewhere_data()
{
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<EditingSession::SaveResult>("result");
    QTest::addColumn<QString>("written");

    QTest::newRow("Yes replaces it") << MessageAnswer::yes << EditingSession::SaveResult::saved << u"W:1\nW:2\n"_s;
    // The other program's text stays, and the save counts as failed, not as cancelled.
    QTest::newRow("No leaves it") << MessageAnswer::no << EditingSession::SaveResult::failed << u"W:99\n"_s;
}

void tst_editing_session::save_over_a_file_changed_elsewhere()
{
    QFETCH(MessageAnswer, answer);
    QFETCH(EditingSession::SaveResult, result);
    QFETCH(QString, written);

    // The open lets the session know the file as it was, the typing makes the box differ from it,
    // and the second write_script() makes the file differ from what was opened. Without that last
    // step no question would be due.
    const QString name = path(u"a.TXT"_s);
    write_script(name, u"W:1\n"_s);
    dialogs->file_answers = {name};
    session->open();
    QCOMPARE(box->text, u"W:1\n"_s);
    box->type(u"W:2"_s);
    write_script(name, u"W:99\n"_s); // another program's save

    // The save asks for a name again although the script has one; giving the same name is what
    // makes the other program's change matter.
    dialogs->file_answers = {name};
    dialogs->message_answers = {answer};
    QCOMPARE(session->save(), result);
    QCOMPARE(dialogs->messages.size(), 1);
    QCOMPARE(dialogs->messages.constFirst().text, editor_messages::changed_on_disk(name));
    QCOMPARE(script_in(name), written);
}

void tst_editing_session::close_answers_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QList<MessageAnswer>>("answers"); // the close's question, then any of the save's
    // A dash means that no file dialog may come up, so no answer is queued; an empty string queues
    // a cancel.
    QTest::addColumn<QString>("file");                 // the Save As answer, if asked; empty: cancelled
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("written");
    using A = MessageAnswer;

    QTest::newRow("unchanged: nothing asked") << false << QList<A>{} << u"-"_s << true << u"(none)"_s;
    QTest::newRow("Cancel keeps the window") << true << QList{A::cancel} << u"-"_s << false << u"(none)"_s;
    QTest::newRow("No gives the script up") << true << QList{A::no} << u"-"_s << true << u"(none)"_s;
    QTest::newRow("Yes saves, then closes") << true << QList{A::yes} << u"a.TXT"_s << true << u"W:1\n"_s;
    QTest::newRow("Yes, Save As cancelled: kept") << true << QList{A::yes} << QString() << false << u"(none)"_s;
    // The second answer acknowledges the message about the failed save. The window must stay, or
    // the script would be lost.
    QTest::newRow("Yes, the save fails: kept")
        << true << QList{A::yes, A::ok} << u"no such folder/a.TXT"_s << false << u"(none)"_s;
}

void tst_editing_session::close_answers()
{
    QFETCH(bool, changed);
    QFETCH(QList<MessageAnswer>, answers);
    QFETCH(QString, file);
    QFETCH(bool, closes);
    QFETCH(QString, written);

    if (changed)
        box->type(u"W:1"_s);
    dialogs->message_answers = answers;
    if (file != u"-")
        dialogs->file_answers = {file.isEmpty() ? std::nullopt : std::optional(path(file))};

    QCOMPARE(session->may_close(), closes);
    QCOMPARE(dialogs->messages.size(), answers.size());
    if (changed) {
        QCOMPARE(dialogs->messages.constFirst().text, editor_messages::close_question());
        QCOMPARE(dialogs->messages.constFirst().buttons, MessageButtons::yes_no_cancel);
    } else
        QVERIFY(dialogs->messages.isEmpty());
    // Read in the rows without a save too, where it must not exist.
    QCOMPARE(script_in(path(u"a.TXT"_s)), written);
    // Whatever the answer, the close itself leaves the box's text alone; even No only allows the
    // window to go.
    QCOMPARE(box->text, changed ? u"W:1"_s : QString());
}

void tst_editing_session::open_over_a_changed_script_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QList<MessageAnswer>>("answers");
    // With two entries the first answers the save's dialog and the second the open's. An empty
    // list means that no dialog may come up.
    QTest::addColumn<QList<std::optional<QString>>>("files"); // file dialogs' answers, in order
    QTest::addColumn<QString>("box_after");
    QTest::addColumn<bool>("saved_after");
    using A = MessageAnswer;
    using Files = QList<std::optional<QString>>;

    QTest::newRow("unchanged: the file comes in") << false << QList<A>{} << Files{u"in.TXT"_s} << u"W:5\n"_s << true;
    QTest::newRow("Open cancelled") << false << QList<A>{} << Files{std::nullopt} << QString() << true;
    QTest::newRow("No: the script is given up") << true << QList{A::no} << Files{u"in.TXT"_s} << u"W:5\n"_s << true;
    // The question comes before the file dialog, so after Cancel no name is asked for.
    QTest::newRow("Cancel: the open is given up") << true << QList{A::cancel} << Files{} << u"W:1"_s << false;
    QTest::newRow("Yes: saved first, then opened")
        << true << QList{A::yes} << Files{u"out.TXT"_s, u"in.TXT"_s} << u"W:5\n"_s << true;
    QTest::newRow("Yes, Save As cancelled: the open is given up")
        << true << QList{A::yes} << Files{std::nullopt} << u"W:1"_s << false;
}

void tst_editing_session::open_over_a_changed_script()
{
    QFETCH(bool, changed);
    QFETCH(QList<MessageAnswer>, answers);
    QFETCH(QList<std::optional<QString>>, files);
    QFETCH(QString, box_after);
    QFETCH(bool, saved_after);

    write_script(path(u"in.TXT"_s), u"W:5\n"_s);
    if (changed)
        box->type(u"W:1"_s);
    dialogs->message_answers = answers;
    for (const std::optional<QString> &file : files)
        dialogs->file_answers.append(file ? std::optional(path(*file)) : std::nullopt);

    session->open();
    QCOMPARE(box->text, box_after);
    QCOMPARE(session->is_saved(), saved_after);
    // The caret goes to the end of a script that came in, and only then.
    QCOMPARE(box->ends_shown, box_after == u"W:5\n" ? 1 : 0);
    // Two files occur only in the row that saves first, and the old script must have reached its
    // file before the new one took its place.
    if (files.size() == 2)
        QCOMPARE(script_in(path(u"out.TXT"_s)), u"W:1\n"_s);
}

void tst_editing_session::a_file_that_cannot_be_read_changes_nothing()
{
    box->type(u"W:1"_s);
    // No gives the script up for the open, and OK acknowledges that the file could not be read.
    // The old text must still be there, unsaved, since nothing came to take its place.
    dialogs->message_answers = {MessageAnswer::no, MessageAnswer::ok};
    dialogs->file_answers = {path(u"missing.TXT"_s)};
    session->open();
    QCOMPARE(dialogs->messages.size(), 2);
    QVERIFY(dialogs->messages.constLast().text.contains(path(u"missing.TXT"_s)));
    QCOMPARE(box->text, u"W:1"_s);
    QVERIFY(!session->is_saved());
    QCOMPARE(box->ends_shown, 0);
}

void tst_editing_session::open_file_takes_a_name_as_open_takes_it()
{
    write_script(path(u"menu.TXT"_s), u"O:\n"_s);
    const QString before = QDir::currentPath();
    // The bare name is looked up in the current folder, which belongs to the whole process, so it
    // is set back right after the call and before any check can end the test.
    QVERIFY(QDir::setCurrent(dir->path()));
    session->open_file(u"menu"_s);
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(box->text, u"O:\n"_s);
    QVERIFY(session->is_saved());
    // The name kept is absolute and has its extension, so it still fits after the current folder
    // has changed.
    QCOMPARE(session->file_name(), path(u"menu.TXT"_s));
}

void tst_editing_session::composed_line_goes_into_the_box_data()
{
    QTest::addColumn<std::optional<QString>>("line");
    QTest::addColumn<QString>("box_after");

    QTest::newRow("a line") << std::optional(u"R:60,'login:',FAIL"_s) << u"R:60,'login:',FAIL\n"_s;
    QTest::newRow("nothing") << std::optional<QString>() << QString();
}

void tst_editing_session::composed_line_goes_into_the_box()
{
    QFETCH(std::optional<QString>, line);
    QFETCH(QString, box_after);

    // Only handed over: the session has to pass it to the dialogs, which answer with the queued
    // line, and must not call compose() on it.
    UnshownComposer composer;
    dialogs->composed_lines = {line};
    session->compose(composer, u"R"_s);
    QCOMPARE(dialogs->composed_commands, QStringList{u"R"_s});
    QCOMPARE(box->text, box_after);
    // A line makes the script changed; an empty optional leaves it as saved as it was.
    QCOMPARE(session->is_saved(), !line);
}

void tst_editing_session::recovery_offer_data()
{
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<QString>("box_after");

    // The line CP932 cannot hold comes back as it was typed.
    QTest::newRow("Yes restores the script") << MessageAnswer::yes << u"W:1\nP:\U0001F600\n"_s;
    QTest::newRow("No gives it up") << MessageAnswer::no << QString();
}

void tst_editing_session::recovery_offer()
{
    QFETCH(MessageAnswer, answer);
    QFETCH(QString, box_after);

    const QString state = dir->filePath(u"state"_s);
    {
        // The scope ends this store with its copy still written, which leaves it behind as an
        // editor that was killed would.
        RecoveryStore killed(state);
        RecoveryCopy copy;
        copy.source_file = path(u"left.TXT"_s);
        copy.set_body("W:1\r\nP:?\r\n");
        copy.text_lines = {{1, u"P:\U0001F600"_s}};
        QCOMPARE(killed.write(encode_recovery_copy(copy)), std::nullopt);
    }
    RecoveryStore store(state);
    dialogs->message_answers = {answer};

    QCOMPARE(session->offer_recovery(store), answer == MessageAnswer::yes);
    QCOMPARE(dialogs->messages.size(), 1);
    QCOMPARE(dialogs->messages.constFirst().text, editor_messages::recovery_question(path(u"left.TXT"_s)));
    QCOMPARE(box->text, box_after);
    // Restored, not stored: a close asks as for any change.
    QCOMPARE(session->is_saved(), answer != MessageAnswer::yes);
    // A restored script takes back the name it was edited under, though left.TXT was never written
    // here; after No the session has no name.
    QCOMPARE(session->file_name(), answer == MessageAnswer::yes ? path(u"left.TXT"_s) : QString());
    // Either way the copy is claimed: the next start offers nothing.
    RecoveryStore next(state);
    QVERIFY(next.claim_orphans().empty());
}

void tst_editing_session::an_unreadable_recovery_copy_is_told_and_kept()
{
    const QString state = dir->filePath(u"state"_s);
    {
        RecoveryStore killed(state);
        QCOMPARE(killed.write("not a recovery copy"), std::nullopt);
    }
    RecoveryStore store(state);
    // Looks the copy's path up for the checks below, through a second store on the same folder.
    std::vector<RecoveryStore::Orphan> orphans = RecoveryStore(state).claim_orphans();
    QCOMPARE(orphans.size(), size_t(1));
    const QString copy_path = orphans.front().copy_path();
    // Let go before the offer, because the session must be able to claim the same copy itself.
    orphans.clear();
    dialogs->message_answers = {MessageAnswer::ok};

    QVERIFY(!session->offer_recovery(store));
    QCOMPARE(dialogs->messages.size(), 1);
    QCOMPARE(dialogs->messages.constFirst().text, editor_messages::recovery_unreadable(copy_path));
    QCOMPARE(box->text, QString());
    // The copy stays on disk at the path the message names, so the user can still get at it.
    QVERIFY(QFileInfo::exists(copy_path));
}

QTEST_GUILESS_MAIN(tst_editing_session)
#include "tst_editing_session.moc"
