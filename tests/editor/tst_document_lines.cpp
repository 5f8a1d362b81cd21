/*
 * Checks document_lines(), which hands out a QTextDocument line by line, against the document's
 * own raw text. Each row builds a document in pieces, edits it through cursors, and compares the
 * lines that lines_of() collects with the text split at its paragraph separators. A second test
 * checks that a number stored in a block's format comes out as the tag of that line.
 */
#include "editor/ui/document_lines.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>

using namespace Qt::StringLiterals;

// The lines a save reads straight out of Qt's document are its lines as the
// document's own text gives them, whatever pieces the edits left them in.
class tst_document_lines : public QObject {
    Q_OBJECT
private slots:
    void lines_are_the_documents_data();
    void lines_are_the_documents();
    void a_line_carries_its_blocks_tag();
};

namespace {

using Edit = std::function<void(QTextDocument &)>;

void type_at(QTextDocument &document, int position, const QString &text)
{
    QTextCursor cursor(&document);
    cursor.setPosition(position);
    cursor.insertText(text);
}

void remove(QTextDocument &document, int from, int to)
{
    QTextCursor cursor(&document);
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

// A tag_property of -1 asks for no tags. The tags, where wanted, are appended in step with the
// lines, so both lists have the same length.
QStringList lines_of(const QTextDocument &document, int tag_property = -1, QList<FileLines::Tag> *tags = nullptr)
{
    QStringList lines;
    const std::unique_ptr<BodyLines> source = document_lines(document, tag_property);
    QStringView text;
    FileLines::Tag tag = 0;
    while (source->next(text, tag)) {
        // The view owns no characters and is set again by the next call, so the line is copied.
        lines.append(text.toString());
        if (tags)
            tags->append(tag);
    }
    return lines;
}

} // namespace

void tst_document_lines::lines_are_the_documents_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Edit>("edit");

    // The positions in the rows below count from here: the first break is at 7, W:5 takes up 8 to
    // 11 and the second break is at 11.
    const QString three = u"S:'あいう'\nW:5\nE:"_s;
    QTest::newRow("as set") << three << Edit([](QTextDocument &) {});
    QTest::newRow("empty") << QString() << Edit([](QTextDocument &) {});
    QTest::newRow("empty lines") << u"\n\nA\n\n"_s << Edit([](QTextDocument &) {});
    // Typed into a line: it stands in three fragments, then in more.
    QTest::newRow("typed into a line") << three << Edit([](QTextDocument &d) {
        type_at(d, 4, u"x"_s);
        type_at(d, 2, u"yy"_s);
        type_at(d, d.characterCount() - 1, u"z"_s);
    });
    // Removing 7 to 8 joins the first two lines, the break at 3 splits them elsewhere, and a new
    // line goes in front. The lines are then 新, S:', あいう'W:5 and E:.
    QTest::newRow("lines joined and split") << three << Edit([](QTextDocument &d) {
        remove(d, 7, 8);
        type_at(d, 3, u"\n"_s);
        type_at(d, 0, u"新\n"_s);
    });
    QTest::newRow("a line emptied") << three << Edit([](QTextDocument &d) { remove(d, 8, 11); });
    QTest::newRow("all of it removed, some typed") << three << Edit([](QTextDocument &d) {
        // characterCount() includes the document's final separator, which cannot be removed, hence
        // the 1 taken off.
        remove(d, 0, d.characterCount() - 1);
        type_at(d, 0, u"a\nb"_s);
    });
    QTest::newRow("undone and redone") << three << Edit([](QTextDocument &d) {
        type_at(d, 4, u"x\ny"_s);
        remove(d, 0, 3);
        d.undo();
        d.undo();
        d.redo();
    });
}

void tst_document_lines::lines_are_the_documents()
{
    QFETCH(QString, text);
    QFETCH(Edit, edit);

    QTextDocument document;
    // Put in as the box's open puts a script in: in pieces.
    QTextCursor cursor(&document);
    // With steps of 5 the pieces do not end where lines do: the second one holds the end of line
    // one and the start of line two.
    for (qsizetype at = 0; at < text.size(); at += 5)
        cursor.insertText(text.mid(at, 5));
    edit(document);
    // The raw text has U+2029 between blocks. An empty text splits into one empty string, so an
    // empty document must give one empty line, not none.
    QCOMPARE(lines_of(document), document.toRawText().split(QChar::ParagraphSeparator));
}

void tst_document_lines::a_line_carries_its_blocks_tag()
{
    constexpr int property = QTextFormat::UserProperty;
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(u"a\nb\nc\nd"_s);
    // Blocks count from 0, so b and d get the tags 41 and 43, while a and c must report 0.
    for (const int line : {1, 3}) {
        cursor.setPosition(document.findBlockByNumber(line).position());
        QTextBlockFormat format = cursor.blockFormat();
        format.setProperty(property, FileLines::Tag(40 + line));
        cursor.setBlockFormat(format);
    }
    QList<FileLines::Tag> tags;
    QCOMPARE(lines_of(document, property, &tags), (QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s}));
    QCOMPARE(tags, (QList<FileLines::Tag>{0, 41, 0, 43}));
    // Not asked for, no line has one.
    tags.clear();
    lines_of(document, -1, &tags);
    QCOMPARE(tags, (QList<FileLines::Tag>{0, 0, 0, 0}));
}

QTEST_MAIN(tst_document_lines)
#include "tst_document_lines.moc"
