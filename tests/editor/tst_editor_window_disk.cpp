/*
 * Drives an editor window through its open and save calls and through key events, then checks the
 * bytes on disk, the text in the box and whether the script counts as saved. The window takes file
 * names and replies from queues in the fake dialogs, so each answer has to be queued before the
 * call that asks for it. Some tests pass very long lines through opening, pasting and joining.
 * Others change a file between the window's last read or save and its next save, and check whether
 * it asks before replacing it.
 */
#include "script/script_format.h"
#include "script/script_reader.h"
#include "tests/editor/editor_window_test.h"
#include "tests/support/test_files.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Goes through key events, so the box takes the text as an edit by the user and the script becomes
// unsaved. Return ends the line, so the next call starts on a line of its own.
void type_line(QWidget *box, const QString &text)
{
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// Runs through a to z again and again: 28 bytes give a to z, then a and b. With no blank in it,
// the line offers no word boundary to wrap at.
QByteArray letters(qsizetype size)
{
    // Uninitialized is fine here because the loop writes every byte before the array is read.
    QByteArray line(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        line[i] = char('a' + i % 26);
    return line;
}

} // namespace

// The editor window and the files on disk: what it saved it opens again,
// and what another program changed it does not overwrite unasked.
class tst_editor_window_disk : public EditorWindowTest {
    Q_OBJECT
public:
    enum class Other { nothing, appends_a_line, saves_from_a_second_window, deletes_it };
    Q_ENUM(Other)

private slots:
    void a_pasted_long_line_is_saved_and_opened_again();
    void a_long_line_in_a_file_opens_and_saves_back();
    void a_long_line_wraps_anywhere_data();
    void a_long_line_wraps_anywhere();
    void a_file_changed_on_disk_is_replaced_only_when_agreed_data();
    void a_file_changed_on_disk_is_replaced_only_when_agreed();
    void another_file_is_replaced_without_a_question();

private:
    // The name is queued first because the window asks for it while open() runs. With an unsaved
    // script the window also asks whether to give it up, so a caller in that state queues a
    // message answer as well.
    void open(const QString &file)
    {
        dialogs->file_answers.append(file);
        window->open();
    }
    // Queues a name for each save, since the window asks for one even when the file is already
    // known.
    void save(const QString &file)
    {
        dialogs->file_answers.append(file);
        window->save();
    }
};

// Regression: a file the editor had saved was refused on opening, its line
// being over 64 KiB.
void tst_editor_window_disk::a_pasted_long_line_is_saved_and_opened_again()
{
    // 1,100,000 letters, well past 64 KiB and also over a megabyte.
    const QString line = QString::fromLatin1(letters(1100 * 1000));
    QGuiApplication::clipboard()->setText(u"W:30\n"_s + line + u"\nE:\n"_s);
    box()->setFocus();
    QTest::keyClick(box(), Qt::Key_V, Qt::ControlModifier);
    save(path(u"long.TXT"_s));
    // The box separates lines with a bare \n while the file has \r\n, so the expected bytes are
    // spelled with \r\n.
    QCOMPARE(file_bytes(path(u"long.TXT"_s)), make_pilot_text("W:30\r\n" + letters(1100 * 1000) + "\r\nE:\r\n"));

    box()->clear_text();
    dialogs->message_answers = {MessageAnswer::no}; // the cleared script given up
    open(path(u"long.TXT"_s));
    // The one message is the question about the unsaved script; a refusal of the long line would
    // have made it two.
    QCOMPARE(dialogs->messages.size(), 1);
    QCOMPARE(box()->toPlainText(), u"W:30\n"_s + line + u"\nE:\n"_s);
    QVERIFY(window->is_saved());
}

void tst_editor_window_disk::a_long_line_in_a_file_opens_and_saves_back()
{
    // Bytes that are no text, as in a program or a picture, over the old limit.
    QByteArray noise(70 * 1024, Qt::Uninitialized);
    // Repeats the bytes 0x80, 0x81 and 0x82 over 71,680 bytes. None of them is a line end, so the
    // noise stays one line.
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = char(0x80 + i % 3);
    const QByteArray body = "O:\r\n" + noise + "\r\nE:\r\n";
    QVERIFY(put_file(path(u"long.bin"_s), body));
    dialogs->message_answers = {MessageAnswer::ok};
    open(path(u"long.bin"_s));
    QCOMPARE(dialogs->messages.size(), 1); // the notice of bytes that are not text
    // O:, the noise, E: and the empty block after the last line end make four.
    QCOMPARE(box()->document()->blockCount(), 4);
    save(path(u"copy.TXT"_s));
    // The noise has to come back byte for byte, although the box could not show it as text.
    QCOMPARE(file_bytes(path(u"copy.TXT"_s)), make_pilot_text(body));
}

void tst_editor_window_disk::a_long_line_wraps_anywhere_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("anywhere");
    QTest::newRow("opened, short") << u"open"_s << 1000 << false;
    QTest::newRow("opened, long") << u"open"_s << 20000 << true;
    // Over a megabyte the text goes in piece by piece, into a document of its own.
    QTest::newRow("opened, long, over a megabyte") << u"open"_s << 1100 * 1000 << true;
    QTest::newRow("pasted, long") << u"paste"_s << 20000 << true;
    // The length is that of the joined line. Each half has 10,000 letters and must still wrap at
    // word boundaries, so the limit under test lies between 10,000 and 20,000.
    QTest::newRow("two lines joined into a long one") << u"join"_s << 20000 << true;
}

void tst_editor_window_disk::a_long_line_wraps_anywhere()
{
    QFETCH(QString, how);
    QFETCH(int, length);
    QFETCH(bool, anywhere);
    const QByteArray line = letters(length);
    if (how == u"open") {
        QVERIFY(put_file(path(u"in.TXT"_s), "W:30\r\n" + line + "\r\n"));
        open(path(u"in.TXT"_s));
    } else if (how == u"paste") {
        QGuiApplication::clipboard()->setText(QString::fromLatin1(line));
        box()->setFocus();
        QTest::keyClick(box(), Qt::Key_V, Qt::ControlModifier);
    } else {
        const QByteArray half = line.left(length / 2);
        QVERIFY(put_file(path(u"in.TXT"_s), half + "\r\n" + half + "\r\n"));
        open(path(u"in.TXT"_s));
        // Checked before the join, so that the change of wrapping below can come only from joining
        // the lines.
        QCOMPARE(box()->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        QTextCursor caret(box()->document()->firstBlock());
        caret.movePosition(QTextCursor::EndOfBlock);
        box()->setTextCursor(caret);
        // Delete at the end of a block removes the break after it, which pulls the second half up
        // into the first line.
        QTest::keyClick(box(), Qt::Key_Delete);
    }
    const QTextOption::WrapMode wrap = anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    QCOMPARE(box()->wordWrapMode(), wrap);
    QCOMPARE(box()->document()->defaultTextOption().wrapMode(), wrap); // what the layout follows

    // A script of ordinary lines opened next wraps at word boundaries again.
    QVERIFY(put_file(path(u"short.TXT"_s), "W:30\r\nE:\r\n"));
    // Pasting and joining leave the script unsaved, so the next open asks whether to give it up.
    // After a plain open nothing is asked and no answer is queued.
    if (!window->is_saved())
        dialogs->message_answers = {MessageAnswer::no};
    open(path(u"short.TXT"_s));
    QCOMPARE(box()->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    QCOMPARE(box()->document()->defaultTextOption().wrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void tst_editor_window_disk::a_file_changed_on_disk_is_replaced_only_when_agreed_data()
{
    QTest::addColumn<Other>("other");
    QTest::addColumn<bool>("saved_last"); // else read last
    QTest::addColumn<MessageAnswer>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("written");

    // In rows where nothing is asked the answer is never queued; ok just fills the column.
    QTest::newRow("unchanged since read") << Other::nothing << false << MessageAnswer::ok << false << true;
    QTest::newRow("unchanged since saved") << Other::nothing << true << MessageAnswer::ok << false << true;
    QTest::newRow("line appended since read, Yes") << Other::appends_a_line << false << MessageAnswer::yes << true << true;
    QTest::newRow("line appended since read, No") << Other::appends_a_line << false << MessageAnswer::no << true << false;
    QTest::newRow("line appended since saved, No") << Other::appends_a_line << true << MessageAnswer::no << true << false;
    QTest::newRow("second window saved over it, No")
        << Other::saves_from_a_second_window << false << MessageAnswer::no << true << false;
    QTest::newRow("second window saved over it, Yes")
        << Other::saves_from_a_second_window << true << MessageAnswer::yes << true << true;
    // With the file gone there is nothing of another program's to overwrite, so no question is
    // due.
    QTest::newRow("deleted: written anew") << Other::deletes_it << false << MessageAnswer::ok << false << true;
}

// Opens the file, perhaps saves it once, types a line that stays unsaved, lets the other party act
// and then saves under the same name. The first save matters because the window then has to
// compare the disk with what it wrote itself, not with what it read.
void tst_editor_window_disk::a_file_changed_on_disk_is_replaced_only_when_agreed()
{
    QFETCH(Other, other);
    QFETCH(bool, saved_last);
    QFETCH(MessageAnswer, answer);
    QFETCH(bool, asked);
    QFETCH(bool, written);

    const QString file = path(u"menu.TXT"_s);
    QVERIFY(put_file(file, make_pilot_text("W:30\r\n")));
    open(file);
    if (saved_last) {
        type_line(box(), u"O:"_s);
        save(file);
    }
    type_line(box(), u"E:"_s);

    switch (other) {
    case Other::nothing:
        break;
    case Other::appends_a_line:
        QVERIFY(put_file(file, "L:MORE\r\n", QIODevice::Append));
        break;
    // The dialogs are declared before the window that uses them, so they are destroyed after it.
    // Of the two file answers one serves open() and the other save().
    case Other::saves_from_a_second_window: {
        FakeDialogs second_dialogs;
        EditorWindow second(second_dialogs);
        second_dialogs.file_answers = {file, file};
        second.open();
        type_line(second.script_box(), u"S:'SECOND'"_s);
        second.save();
        // The second window finds the file as it read it, so its own save asks nothing.
        QCOMPARE(second_dialogs.messages.size(), 0);
        break;
    }
    case Other::deletes_it:
        QVERIFY(QFile::remove(file));
        break;
    }
    // Taken after the other party's change: a No has to keep that change, not the bytes the window
    // first read.
    const QByteArray on_disk = QFile::exists(file) ? file_bytes(file) : QByteArray();
    // Forgets messages from the setup, so the counts below cover the last save alone.
    dialogs->messages.clear();
    if (asked)
        dialogs->message_answers.append(answer);

    save(file);
    if (asked) {
        QCOMPARE(dialogs->messages.size(), 1);
        const MessageRequest &question = dialogs->messages[0];
        QVERIFY2(question.text.contains(u"menu.TXT"_s), qPrintable(question.text));
        QCOMPARE(question.buttons, MessageButtons::yes_no);
    } else {
        QCOMPARE(dialogs->messages.size(), 0);
    }
    // An answer left in the queue would mean that the question was never put.
    QVERIFY(dialogs->message_answers.isEmpty());
    if (written) {
        QCOMPARE(file_bytes(file), box()->body().bytes().isEmpty() ? QByteArray() : make_pilot_text(box()->body().bytes()));
        QVERIFY(window->is_saved());
    } else {
        QCOMPARE(file_bytes(file), on_disk);
        QVERIFY(!window->is_saved());
    }
}

void tst_editor_window_disk::another_file_is_replaced_without_a_question()
{
    const QString file = path(u"menu.TXT"_s);
    const QString other = path(u"other.TXT"_s);
    QVERIFY(put_file(file, make_pilot_text("W:30\r\n")));
    QVERIFY(put_file(other, make_pilot_text("E:\r\n")));
    open(file);
    // The window has open menu.TXT, not this file, so a change here must not raise the question.
    // The save then replaces both E: and L:MORE with W:30.
    QVERIFY(put_file(other, "L:MORE\r\n", QIODevice::Append));
    save(other);
    QCOMPARE(dialogs->messages.size(), 0);
    QCOMPARE(file_bytes(other), make_pilot_text("W:30\r\n"));
}

QTEST_MAIN(tst_editor_window_disk)
#include "tst_editor_window_disk.moc"
