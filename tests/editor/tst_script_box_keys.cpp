/*
 * Presses Enter keys in a ScriptTextEdit and hands it pasted text, then checks that each break
 * made a real new line in the document. The key test also follows the break through the cursor,
 * the bytes a save would get from body(), and undo. The paste test calls the insert method
 * directly, so the clipboard takes no part.
 */
#include "editor/ui/script_text_edit.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// The method is protected in QPlainTextEdit; the using declaration makes it public for the test.
class PastableScriptEdit : public ScriptTextEdit {
public:
    using ScriptTextEdit::insertFromMimeData;
};

// The script's lines as the document holds them.
QStringList lines_of(const QPlainTextEdit &box)
{
    QStringList lines;
    // Goes block by block because toPlainText() turns U+2028 into a line feed and would hide a
    // separator left inside a line. Here it stays in the block's text and the comparison fails.
    for (QTextBlock block = box.document()->firstBlock(); block.isValid(); block = block.next())
        lines.append(block.text());
    return lines;
}
} // namespace

// Line breaks typed or pasted into the script box: only real ones.
class tst_script_box_keys : public QObject {
    Q_OBJECT
private slots:
    void every_enter_breaks_the_line_data();
    void every_enter_breaks_the_line();
    void pasted_separators_become_breaks_data();
    void pasted_separators_become_breaks();
};

void tst_script_box_keys::every_enter_breaks_the_line_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    // Used to insert U+2028, which the save then refused as an invisible character.
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier);
    // Used to insert nothing.
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Ctrl+Shift+Enter")
        << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("Shift+keypad Enter")
        << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier | Qt::ShiftModifier);
}

void tst_script_box_keys::every_enter_breaks_the_line()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    ScriptTextEdit box;
    box.setPlainText(u"O:E:"_s);
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(2);
    box.setTextCursor(cursor);

    QTest::keyClick(&box, Qt::Key(key), modifiers);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(lines_of(box), (QStringList{u"O:"_s, u"E:"_s}));
    // The cursor stood at 2, between the two commands, and has to follow the one break to the
    // start of the second line.
    QCOMPARE(box.textCursor().position(), 3);
    QCOMPARE(box.body().bytes(), "O:\r\nE:"_ba);
    // A single undo has to take back the whole break.
    box.undo();
    QCOMPARE(lines_of(box), QStringList{u"O:E:"_s});
}

void tst_script_box_keys::pasted_separators_become_breaks_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("line separator") << u"W:30\u2028E:"_s << QStringList{u"W:30"_s, u"E:"_s};
    QTest::newRow("paragraph separator") << u"W:30\u2029E:"_s << QStringList{u"W:30"_s, u"E:"_s};
    // Each separator makes a break of its own, so the two in a row leave an empty line, while CR
    // LF counts as one.
    QTest::newRow("both, and CR LF") << u"A\u2028\u2029B\r\nC"_s << QStringList{u"A"_s, QString(), u"B"_s, u"C"_s};
}

void tst_script_box_keys::pasted_separators_become_breaks()
{
    QFETCH(QString, pasted);
    QFETCH(QStringList, lines);
    PastableScriptEdit box;
    QMimeData data;
    data.setText(pasted);
    box.insertFromMimeData(&data);
    QCOMPARE(lines_of(box), lines);
}

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(tst_script_box_keys)
#include "tst_script_box_keys.moc"
