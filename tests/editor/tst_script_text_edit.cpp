#include "editor/ui/script_text_edit.h"
#include "script/script_reader.h"
#include "tests/editor/edit_table.h"
#include "tests/support/carried_bytes.h"
#include "tests/support/loud_failure.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QSyntaxHighlighter>
#include <QTest>
#include <QTextBlock>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Reaches the paste entry points that the clipboard and drops go through.
class PastableScriptEdit : public ScriptTextEdit {
public:
    using ScriptTextEdit::canInsertFromMimeData;
    using ScriptTextEdit::createMimeDataFromSelection;
    using ScriptTextEdit::insertFromMimeData;
};

QTextCursor cursor_at(QTextDocument *doc, qsizetype line, qsizetype column)
{
    QTextCursor cursor(doc->findBlockByNumber(static_cast<int>(line)));
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, static_cast<int>(column));
    return cursor;
}

// A drag of the selection within the box, as Qt's drop does it: the
// selection taken out and the dragged text put in at the drop, in one edit.
void drag_selection(PastableScriptEdit &box, QTextCursor drop)
{
    const std::unique_ptr<QMimeData> dragged(box.createMimeDataFromSelection());
    QTextCursor selection = box.textCursor();
    // Setting the caret scrolls to it, which only a laid out text allows:
    // it goes to the drop before the edit block opens, as Qt's drop moves it.
    box.setTextCursor(drop);
    drop.beginEditBlock();
    selection.removeSelectedText();
    box.insertFromMimeData(dragged.get());
    drop.endEditBlock();
}

// Plays the table's steps on the real text box, with its own undo and clipboard.
void play(PastableScriptEdit &box, const edit_table::Steps &steps)
{
    using edit_table::Step;
    const auto select = [&box](const Step &step) {
        QTextCursor cursor = cursor_at(box.document(), step.line, step.column);
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, static_cast<int>(step.selected));
        box.setTextCursor(cursor);
    };
    for (const Step &step : steps) {
        switch (step.kind) {
        case Step::type:
            select(step);
            if (step.text.isEmpty())
                box.textCursor().removeSelectedText();
            else
                box.insert_at_caret(step.text);
            break;
        case Step::keys:
            select(step);
            QTest::keyClicks(&box, step.text);
            break;
        case Step::enter:
            select(step);
            QTest::keyClick(&box, Qt::Key_Return);
            break;
        case Step::cut:
            select(step);
            box.cut();
            break;
        case Step::copy:
            select(step);
            box.copy();
            break;
        case Step::paste:
            select(step);
            box.paste();
            break;
        case Step::drag: {
            const QTextCursor drop = cursor_at(box.document(), step.to_line, step.to_column);
            select(step);
            drag_selection(box, drop);
            break;
        }
        case Step::open:
            box.load(parse_script(step.file));
            break;
        case Step::clear:
            box.clear_text();
            break;
        case Step::undo:
            box.undo();
            break;
        case Step::redo:
            box.redo();
            break;
        case Step::undo_all:
            while (box.document()->isUndoAvailable())
                box.undo();
            break;
        case Step::redo_all:
            while (box.document()->isRedoAvailable())
                box.redo();
            break;
        }
    }
}

// Marks every other character bold, as a highlighter of the script would.
class EveryOtherBold : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString &text) override
    {
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        for (int i = 0; i < text.size(); i += 2)
            setFormat(i, 1, bold);
    }
};

// Draws the text in a fresh box of fixed size, so two pictures can differ only through what their
// texts draw. The box need not be shown: grab() paints it into a pixmap.
QImage picture_of(const QString &text)
{
    ScriptTextEdit box;
    box.resize(200, 60);
    box.setPlainText(text);
    return box.viewport()->grab().toImage();
}

} // namespace

// The script box: what it reports to its lines, what it lets in, what it shows.
class tst_script_text_edit : public QObject {
    Q_OBJECT
private slots:
    void init() { fail_on_warnings(); }
    void edits_keep_the_bytes_of_untouched_lines_data() { edit_table::add_rows(); }
    void edits_keep_the_bytes_of_untouched_lines();
    void format_changes_are_no_edits();
    void typed_marks_and_replacement_characters_have_no_code();
    void carried_bytes_come_in_only_from_the_box_itself();
    void carried_bytes_are_drawn_distinctly();
    void paste_takes_the_plain_text_as_one_undo_step();
    void paste_of_no_data_or_no_text_changes_nothing();
    void an_undo_gives_lines_of_one_text_back_their_own_bytes_data();
    void an_undo_gives_lines_of_one_text_back_their_own_bytes();
    void undoing_every_edit_gives_back_the_file_s_bytes_data();
    void undoing_every_edit_gives_back_the_file_s_bytes();
    void tags_come_back_only_in_the_box_they_came_from();
    void a_body_read_back_keeps_its_lines();
};

void tst_script_text_edit::edits_keep_the_bytes_of_untouched_lines()
{
    QFETCH(QByteArray, file);
    QFETCH(edit_table::Steps, steps);
    QFETCH(QList<QByteArray>, saved);

    PastableScriptEdit box;
    box.load(parse_script(file));
    // Undoing all edits goes back to the opened script, not past its open.
    QVERIFY(!box.document()->isUndoAvailable());
    play(box, steps);
    const ScriptBodyBuilder body = box.body();
    QVERIFY(body.unstorable().isEmpty());
    QCOMPARE(body.bytes(), edit_table::body_of(saved));
}

void tst_script_text_edit::format_changes_are_no_edits()
{
    ScriptTextEdit box;
    box.load(parse_script(edit_table::fixture_file()));
    EveryOtherBold highlighter(box.document());
    QTextCursor cursor(box.document());
    cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, 2);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    cursor.mergeCharFormat(italic);
    highlighter.rehighlight();
    QCOMPARE(box.body().bytes(), parse_script(edit_table::fixture_file()).editor_bytes());
}

// A typed "␊" is no lone LF, and a typed U+FFFD no byte of a file.
void tst_script_text_edit::typed_marks_and_replacement_characters_have_no_code()
{
    ScriptTextEdit box;
    box.load(parse_script("'lone\nfeed\r\n"_ba));
    box.moveCursor(QTextCursor::Start);
    for (const QString &key : {u"\u240A"_s, u"\uFFFD"_s}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
        QApplication::sendEvent(&box, &press);
    }
    const ScriptBodyBuilder body = box.body();
    // The two typed characters stand side by side at the start and make one entry. The lone line
    // feed that came with the file adds none.
    QCOMPARE(body.unstorable().size(), 1);
    QCOMPARE(body.unstorable()[0].characters, u"\u240A\uFFFD"_s);
}

void tst_script_text_edit::carried_bytes_come_in_only_from_the_box_itself()
{
    PastableScriptEdit box;
    box.load(parse_script("'\x80\r\n"_ba));
    box.moveCursor(QTextCursor::End);

    QMimeData outside;
    outside.setText(u"'"_s + carried("\x81") + u"\n"_s);
    box.insertFromMimeData(&outside);
    box.insert_at_caret(u"'"_s + carried("\x82") + u"\n"_s); // a composed line
    QCOMPARE(box.document()->findBlockByNumber(1).text(), u"'\uFFFD"_s);
    QCOMPARE(box.document()->findBlockByNumber(2).text(), u"'\uFFFD"_s);

    // Copied in the box and pasted on a line of its own: the byte goes along.
    QTextCursor first(box.document());
    first.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    box.setTextCursor(first);
    box.copy();
    box.moveCursor(QTextCursor::End);
    box.paste();
    QCOMPARE(box.document()->lastBlock().text(), u"'"_s + carried("\x80"));
    QTextCursor refused(box.document()->findBlockByNumber(1));
    refused.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, 2);
    refused.removeSelectedText();
    const ScriptBodyBuilder body = box.body();
    QVERIFY(body.unstorable().isEmpty());
    QCOMPARE(body.bytes(), "'\x80\r\n'\x80"_ba);
}

void tst_script_text_edit::carried_bytes_are_drawn_distinctly()
{
    const QImage invalid = picture_of(u"a"_s + carried("\x80") + u"b"_s);
    const QImage other_byte = picture_of(u"a"_s + carried("\x9F") + u"b"_s);
    const QImage lone_lf = picture_of(u"a"_s + carried("\n") + u"b"_s);
    const QImage typed = picture_of(u"a\uFFFDb"_s);
    QVERIFY(invalid != typed);
    QVERIFY(lone_lf != typed);
    QVERIFY(invalid != lone_lf);
    QVERIFY(invalid != other_byte);
}

void tst_script_text_edit::paste_takes_the_plain_text_as_one_undo_step()
{
    PastableScriptEdit box;
    box.setPlainText(u"ab"_s);
    box.moveCursor(QTextCursor::End);
    QMimeData data;
    data.setHtml(u"<b>bold</b>"_s);
    data.setText(u"O:\r\nE:"_s);
    QVERIFY(box.canInsertFromMimeData(&data));
    box.insertFromMimeData(&data);
    // CR LF makes one line break, and the single undo below takes both pasted lines out together.
    QCOMPARE(box.toPlainText(), u"abO:\nE:"_s);
    box.undo();
    QCOMPARE(box.toPlainText(), u"ab"_s);
}

// Regression: after Ctrl+C in a message box, Qt's own paste crashed the editor.
void tst_script_text_edit::paste_of_no_data_or_no_text_changes_nothing()
{
    PastableScriptEdit box;
    box.setPlainText(u"kept"_s);
    QVERIFY(!box.canInsertFromMimeData(nullptr));
    box.insertFromMimeData(nullptr);
    QMimeData image_only;
    image_only.setData(u"image/png"_s, "\x89PNG"_ba);
    QVERIFY(!box.canInsertFromMimeData(&image_only));
    box.insertFromMimeData(&image_only);
    QCOMPARE(box.toPlainText(), u"kept"_s);
}

// ED 40 and FA 5C read as one character; an undo gave each line the other's bytes.
void tst_script_text_edit::an_undo_gives_lines_of_one_text_back_their_own_bytes_data()
{
    QTest::addColumn<QString>("edit");
    QTest::newRow("an open of the other version") << u"open"_s;
    QTest::newRow("the clear button") << u"clear"_s;
    QTest::newRow("both lines deleted") << u"delete"_s;
    QTest::newRow("both lines cut and pasted back") << u"cut and paste"_s;
}

// The first two lines read alike, so their text cannot tell which bytes belong to which; that has
// to come from the undone edit. Each branch leaves one edit to undo, and the redo with a second
// undo shows that the bytes also survive the way there and back.
void tst_script_text_edit::an_undo_gives_lines_of_one_text_back_their_own_bytes()
{
    QFETCH(QString, edit);
    const QByteArray file = "'\xED\x40\r\n'\xFA\x5C\r\nE:\r\n"_ba;
    const QByteArray other_version = "'\xFA\x5C\r\n'\xFA\x5C\r\nE:\r\n"_ba;
    ScriptTextEdit box;
    box.load(parse_script(file));
    QTextCursor both(box.document());
    both.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, 2);
    if (edit == u"open"_s) {
        // The other version has the same text and differs only in the first line's bytes, FA 5C
        // for ED 40, so comparing texts would find no change.
        box.load(parse_script(other_version));
        QCOMPARE(box.body().bytes(), other_version);
    } else if (edit == u"clear"_s) {
        box.clear_text();
    } else if (edit == u"delete"_s) {
        both.removeSelectedText();
    } else {
        box.setTextCursor(both);
        box.cut();
        box.moveCursor(QTextCursor::Start);
        box.paste();
        QCOMPARE(box.body().bytes(), file);
        box.undo(); // the paste: the cut remains
    }
    QVERIFY(box.body().bytes() != file);
    box.undo();
    QCOMPARE(box.document()->toPlainText(), u"'\u7E8A\n'\u7E8A\nE:\n"_s);
    QCOMPARE(box.body().bytes(), file);
    box.redo();
    box.undo();
    QCOMPARE(box.body().bytes(), file);
}

// A line split off reads as a file line and is not one; a file opened over
// an edited script brings lines that read as its lines.
void tst_script_text_edit::undoing_every_edit_gives_back_the_file_s_bytes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("edit");
    QTest::newRow("a line split off, then all cleared")
        << "'\xED\x40\x87\x54\r\n\xFA\x4A\r\n\x87\x54\r\n"_ba << u"split and clear"_s;
    QTest::newRow("a line edited, then another version opened") << "'\xED\x40\r\nE:\r\n"_ba << u"type and open"_s;
}

void tst_script_text_edit::undoing_every_edit_gives_back_the_file_s_bytes()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, edit);
    ScriptTextEdit box;
    box.load(parse_script(file));
    QTextCursor cursor(box.document());
    // Position 2 lies after the apostrophe and the character of ED 40. In the first row Return
    // therefore puts 87 54 on a line of its own, with the same bytes as the file's third line; in
    // the second row X goes to the end of the first line.
    cursor.setPosition(2);
    box.setTextCursor(cursor);
    if (edit == u"split and clear"_s) {
        QTest::keyClick(&box, Qt::Key_Return);
        box.clear_text();
    } else {
        QTest::keyClick(&box, Qt::Key_X);
        // The first line opened here has the text of the file's line before the x was typed, but
        // other bytes.
        box.load(parse_script("'\xFA\x5C\r\nE:\r\n"_ba));
    }
    while (box.document()->isUndoAvailable())
        box.undo();
    QCOMPARE(box.document()->toPlainText(), parse_script(file).text());
    QCOMPARE(box.body().bytes(), file);
}

// A line copied whole keeps its file line's bytes when pasted back, but not in
// another box, nor once the open it came from can no longer be redone.
void tst_script_text_edit::tags_come_back_only_in_the_box_they_came_from()
{
    const QByteArray twin = "'\xED\x40\r\n"_ba;
    PastableScriptEdit box;
    box.load(parse_script(twin));
    box.selectAll();
    const std::unique_ptr<QMimeData> copied(box.createMimeDataFromSelection());
    box.moveCursor(QTextCursor::End);
    box.insertFromMimeData(copied.get());
    QCOMPARE(box.body().bytes(), twin + twin);

    PastableScriptEdit other;
    other.insertFromMimeData(copied.get());
    QCOMPARE(other.body().bytes(), "'\xFA\x5C\r\n"_ba);

    // Opened over a script, undone, and an edit made instead: that open
    // can no longer come back, nor its lines.
    PastableScriptEdit third;
    third.insert_at_caret(u"O:\n"_s);
    third.load(parse_script(twin));
    third.selectAll();
    const std::unique_ptr<QMimeData> let_go(third.createMimeDataFromSelection());
    third.undo();
    third.moveCursor(QTextCursor::End);
    third.insert_at_caret(u"E:\n"_s);
    third.moveCursor(QTextCursor::End);
    third.insertFromMimeData(let_go.get());
    QCOMPARE(third.body().bytes(), "O:\r\nE:\r\n'\xFA\x5C\r\n"_ba);
}

// A recovery copy's body: empty lines kept, the last without a line break.
void tst_script_text_edit::a_body_read_back_keeps_its_lines()
{
    ScriptTextEdit box;
    box.load(parse_body("'\xED\x40\r\n\r\nE:"_ba));
    QCOMPARE(box.document()->blockCount(), 3);
    QCOMPARE(box.body().bytes(), "'\xED\x40\r\n\r\nE:"_ba);
    box.moveCursor(QTextCursor::End);
    box.insert_at_caret(u"\n"_s);
    QCOMPARE(box.body().bytes(), "'\xED\x40\r\n\r\nE:\r\n"_ba);
}

QTEST_MAIN(tst_script_text_edit)
#include "tst_script_text_edit.moc"
