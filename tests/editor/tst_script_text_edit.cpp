#include "editor/ui/script_text_edit.h"
#include "tests/support/loud_failure.h"

#include <QMimeData>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Reaches the paste entry points that the clipboard and drops go through.
class PastableScriptEdit : public ScriptTextEdit {
public:
    using ScriptTextEdit::canInsertFromMimeData;
    using ScriptTextEdit::insertFromMimeData;
};
} // namespace

// Pasting into the script box.
class tst_script_text_edit : public QObject {
    Q_OBJECT
private slots:
    void init() { fail_on_warnings(); }
    void paste_takes_the_plain_text_as_one_undo_step();
    void paste_of_no_data_or_no_text_changes_nothing();
};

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

QTEST_MAIN(tst_script_text_edit)
#include "tst_script_text_edit.moc"
