#include "editor/ui/script_text_edit.h"

#include "common/cp932.h"
#include "common/cp932_twins.h"
#include "editor/composed_line_place.h"
#include "editor/long_lines.h"
#include "editor/ui/document_lines.h"
#include "script/script_format.h"

#include <QDataStream>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <vector>

namespace {
// A look for the lines a save would refuse keeps only this much of the body at a time.
constexpr qsizetype unstorable_piece_bytes = 256 * 1024;

// Marks text copied from this box, whose carriers of bytes may be pasted back,
// with the tags of the whole lines it took: the box's number, then for each
// such line its place in the text and its tag.
const QString own_text_format = QStringLiteral("application/x-pelmomen-script-text");

QTextOption::WrapMode wrap_mode(bool long_line)
{
    return long_line ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
}

FileLines::Tag tag_of(const QTextBlockFormat &format)
{
    return format.property(ScriptTextEdit::tag_property).toLongLong();
}

// Sets the tag (none for 0) of the block at position, where it differs.
void set_tag(QTextCursor &cursor, int position, FileLines::Tag tag)
{
    cursor.setPosition(position);
    QTextBlockFormat format = cursor.blockFormat();
    if (tag_of(format) == tag)
        return;
    if (tag == 0)
        format.clearProperty(ScriptTextEdit::tag_property);
    else
        format.setProperty(ScriptTextEdit::tag_property, tag);
    cursor.setBlockFormat(format);
}
} // namespace

ScriptTextEdit::ScriptTextEdit(QWidget *parent) : QPlainTextEdit(parent), box_id_(QRandomGenerator::global()->generate64())
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    connect(document(), &QTextDocument::undoCommandAdded, this, &ScriptTextEdit::let_go_of_unreachable_files);
    connect(this, &QPlainTextEdit::textChanged, this, &ScriptTextEdit::wrap_for_caret_line);
}

void ScriptTextEdit::wrap_for_caret_line()
{
    // Joining lines or typing on can make a long line too; from the next key on it is laid out anywhere.
    if (wordWrapMode() != QTextOption::WrapAnywhere && textCursor().block().length() > long_line_length)
        setWordWrapMode(QTextOption::WrapAnywhere);
}

namespace {

// Where script's body, its lines with CR LF between them and after the last
// (but where the text ends without a break), stands whole in its file; null
// when the file holds its lines otherwise (a CR alone, lines dropped between).
QByteArrayView body_in_file(const ReadScript &script)
{
    if (script.lines.isEmpty())
        return {};
    const QByteArrayView file(script.source);
    for (qsizetype i = 1; i < script.lines.size(); ++i) {
        const qsizetype end = qsizetype(script.lines[i - 1].offset) + script.lines[i - 1].length;
        if (script.lines[i].offset != end + 2 || file.sliced(end, 2) != script_format::line_break)
            return {};
    }
    const qsizetype start = script.lines.first().offset;
    qsizetype end = qsizetype(script.lines.last().offset) + script.lines.last().length;
    if (script.ends_with_break) {
        if (!file.sliced(end).startsWith(script_format::line_break))
            return {};
        end += 2;
    }
    return file.sliced(start, end - start);
}

} // namespace

void ScriptTextEdit::let_go_of_unreachable_files()
{
    // The first edit after an open: the file's bytes are no longer the body.
    unedited_file_ = QByteArray();
    unedited_body_ = {};
    // A new step takes away what was there to redo: an open undone then can
    // no longer come back, nor any after it. (A step that Qt merges into the
    // one before tells nothing; the next one does.)
    const int steps = document()->availableUndoSteps();
    while (!loads_.isEmpty() && loads_.last().undo_steps > steps) {
        files_.forget(loads_.last().file);
        loads_.removeLast();
    }
}

bool ScriptTextEdit::load(ReadScript script, const ByteProgress &progress, const std::function<bool()> &cancelled)
{
    // One edit replaces the whole text, so that an undo brings the earlier
    // script back, as after a clear, its lines' tags with it. With nothing to
    // bring back (an empty box, no undo) nothing is recorded, which spares a
    // long file's undo its memory, and no earlier file can come back.
    QTextDocument *doc = document();
    const QTextOption::WrapMode earlier_wrap = wordWrapMode();
    const QTextCursor caret = textCursor();
    const int anchor = caret.anchor(), position = caret.position();
    const bool undoable = !doc->isEmpty() || doc->isUndoAvailable();
    doc->setUndoRedoEnabled(undoable);
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    // The line left keeps the format of the last line taken out; the lines
    // put in would take it on.
    if (cursor.blockFormat() != QTextBlockFormat())
        cursor.setBlockFormat(QTextBlockFormat());
    // Chosen once the earlier text is out and before the new one is in:
    // switching lays out all there is.
    setWordWrapMode(wrap_mode(script.longest_line >= 0 && script.lines[script.longest_line].length > long_line_length));
    // The file's bytes are needed no further than for its marked lines: they
    // go before the text comes in, and with them the table of its lines.
    if (!undoable) {
        files_.clear();
        loads_.clear();
    }
    const QList<FileLines::Tag> tags = files_.add(script);
    const QList<qint32> marked = std::move(script.marked);
    const QByteArrayView body = body_in_file(script);
    const qsizetype line_count = script.lines.size() + (script.ends_with_break ? 1 : 0);
    QByteArray file = body.isNull() ? QByteArray() : std::move(script.source);
    script.source = QByteArray();
    script.lines = QList<ReadScript::Span>();
    script.long_text_lengths.clear();
    // The text goes in piece by piece, telling how much is in; each piece
    // goes once it is in.
    qsizetype size = 0;
    for (const QString &piece : std::as_const(script.text_pieces))
        size += piece.size();
    bool complete = true;
    qsizetype at = 0;
    for (qsizetype i = 0; i < script.text_pieces.size() && complete; ++i) {
        const QString piece = std::exchange(script.text_pieces[i], QString());
        cursor.insertText(piece);
        if (progress)
            progress(at, size);
        at += piece.size();
        complete = !(cancelled && cancelled());
    }
    if (complete) {
        for (qsizetype i = 0; i < tags.size(); ++i)
            set_tag(cursor, doc->findBlockByNumber(marked[i]).position(), tags[i]);
    }
    cursor.endEditBlock();
    if (!complete) {
        files_.forget(files_.last_file());
        // The script as it was, its undo included; half an open is nothing to redo.
        setWordWrapMode(earlier_wrap);
        if (undoable) {
            doc->undo();
            doc->clearUndoRedoStacks(QTextDocument::RedoStack);
        } else {
            cursor.select(QTextCursor::Document);
            cursor.removeSelectedText();
        }
        QTextCursor back(doc);
        back.setPosition(anchor);
        back.setPosition(position, QTextCursor::KeepAnchor);
        setTextCursor(back);
    }
    doc->setUndoRedoEnabled(true);
    if (!complete)
        return false;
    if (undoable)
        loads_.append({files_.last_file(), doc->availableUndoSteps()});
    unedited_file_ = std::move(file);
    unedited_body_ = body;
    unedited_lines_ = line_count;
    unedited_revision_ = doc->revision();
    unedited_steps_ = doc->availableUndoSteps();
    moveCursor(QTextCursor::Start);
    return true;
}

bool ScriptTextEdit::unedited() const
{
    // Unedited since the open (an undo of it is no edit and goes back before it).
    const QTextDocument *doc = document();
    return !unedited_body_.isNull() && doc->revision() == unedited_revision_ && doc->availableUndoSteps() == unedited_steps_;
}

std::unique_ptr<BodyLines> ScriptTextEdit::lines() const
{
    // Only where a file kept holds a line can a tag name one: most scripts
    // are saved without a look at their lines' formats.
    return document_lines(*document(), files_.empty() ? -1 : tag_property);
}

ScriptBodyBuilder ScriptTextEdit::body() const
{
    if (unedited()) {
        // The file's own bytes, not copied.
        ScriptBodyBuilder builder;
        builder.keep_file_lines(unedited_file_, unedited_body_, unedited_lines_);
        return builder;
    }
    const std::unique_ptr<BodyLines> source = lines();
    return BodyWalk::whole(*source, files_);
}

std::unique_ptr<BodyWalk> ScriptTextEdit::walk_body(qsizetype piece_bytes) const
{
    if (unedited())
        return std::make_unique<BodyWalk>(unedited_file_, unedited_body_, unedited_lines_);
    return std::make_unique<BodyWalk>(lines(), files_, piece_bytes);
}

qint64 ScriptTextEdit::body_size_hint() const
{
    return unedited() ? unedited_body_.size() : document()->characterCount();
}

QList<UnstorableLine> ScriptTextEdit::unstorable_lines() const
{
    const std::unique_ptr<BodyWalk> walk = walk_body(unstorable_piece_bytes);
    walk->skip_rest();
    return walk->unstorable();
}

void ScriptTextEdit::insert_at_caret(const QString &text)
{
    insert_text(cp932::without_carriers(text));
}

void ScriptTextEdit::insert_composed_line(const QString &line)
{
    QTextCursor cursor = textCursor();
    const QTextBlock block = document()->findBlock(cursor.selectionStart());
    CaretPlace caret;
    caret.selection_start = cursor.selectionStart();
    caret.selection_end = cursor.selectionEnd();
    caret.line_start = block.position();
    caret.line_end = block.position() + block.length() - 1;
    caret.last_line = !block.next().isValid();
    const LineInsertion insertion = place_composed_line(line, caret);
    // Only the insertion is an undo step: moving the caret is none. Where the
    // line goes in at the caret, the caret stays: each move shapes the text
    // of its line anew to find where it stands.
    if (cursor.selectionStart() != insertion.from || cursor.selectionEnd() != insertion.to) {
        cursor.setPosition(static_cast<int>(insertion.from));
        cursor.setPosition(static_cast<int>(insertion.to), QTextCursor::KeepAnchor);
        setTextCursor(cursor);
    }
    insert_at_caret(insertion.text);
}

// The text goes in through the box's own caret (a copy set back afterwards
// would lay out the caret's line once more), in one edit with the tags. The
// lines it makes take no tag from the line it went into, but for the two
// that line's characters stand on: before the text, the first line keeps
// the tag that line had; after it, the last line, where characters of the
// line the selection ended in follow, keeps that line's. Qt gives every new
// line the first one's, also the line after the selection.
void ScriptTextEdit::insert_text(const QString &text, const QList<TaggedLine> &tags)
{
    if (has_long_line(text))
        setWordWrapMode(QTextOption::WrapAnywhere);
    QTextDocument *doc = document();
    const QTextCursor caret = textCursor();
    const int start = caret.selectionStart();
    const bool at_line_start = start == doc->findBlock(start).position();
    const FileLines::Tag end_tag = tag_of(doc->findBlock(caret.selectionEnd()).blockFormat());

    QTextCursor edit(doc);
    edit.beginEditBlock();
    if (caret.hasSelection()) {
        edit.setPosition(start);
        edit.setPosition(caret.selectionEnd(), QTextCursor::KeepAnchor);
        edit.removeSelectedText();
    }
    edit.setPosition(start);
    const FileLines::Tag joined_tag = tag_of(edit.blockFormat());
    set_tag(edit, start, 0);
    insertPlainText(text);

    const QList<QStringView> pieces = QStringView(text).split(u'\n');
    const qsizetype last = pieces.size() - 1;
    const int first_line = doc->findBlock(start).blockNumber();
    const auto tag_listed = [&tags](qsizetype piece) {
        for (const TaggedLine &line : tags) {
            if (line.line == piece)
                return line.tag;
        }
        return FileLines::Tag(0);
    };
    const auto line_at = [&](qsizetype piece) { return doc->findBlockByNumber(first_line + int(piece)).position(); };
    // The first line is the text's own where it starts a line and goes on to
    // another.
    const QTextBlock first = doc->findBlockByNumber(first_line);
    // Text that makes up a whole line by itself, without a tag of its own,
    // leaves the line's: typed over, a line may come back to its file text.
    const bool first_whole = at_line_start && !pieces[0].isEmpty() && last == 0 && first.length() - 1 == pieces[0].size();
    if (at_line_start && last > 0)
        set_tag(edit, first.position(), tag_listed(0));
    else
        set_tag(edit, first.position(), first_whole && tag_listed(0) != 0 ? tag_listed(0) : joined_tag);
    for (const TaggedLine &line : tags) {
        if (line.line > 0 && line.line < last)
            set_tag(edit, line_at(line.line), line.tag);
    }
    if (last > 0) {
        const QTextBlock end_line = doc->findBlockByNumber(first_line + int(last));
        const bool tail = end_line.length() - 1 > pieces[last].size();
        if (tail)
            set_tag(edit, end_line.position(), end_tag);
        else if (!pieces[last].isEmpty())
            set_tag(edit, end_line.position(), tag_listed(last));
    }
    edit.endEditBlock();
    // The caret's line, new after a break, is laid out to be seen and then
    // shaped again to place the caret: Qt drops a line's glyphs once it is
    // laid out. Kept meanwhile, they are shaped once; the next paint of the
    // line lets them go.
    QTextLayout *caret_line = textCursor().block().layout();
    caret_line->setCacheEnabled(true);
    ensureCursorVisible();
    caret_line->setCacheEnabled(false);
}

void ScriptTextEdit::clear_text()
{
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
}

void ScriptTextEdit::replace_twins(const QList<UnstorableLine> &lines)
{
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (const UnstorableLine &problem : lines) {
        const QTextBlock block = document()->findBlockByNumber(static_cast<int>(problem.line));
        const QString text = block.text();
        const QString mended = cp932::replace_twins(text);
        if (mended == text)
            continue;
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + static_cast<int>(text.size()), QTextCursor::KeepAnchor);
        cursor.insertText(mended);
    }
    cursor.endEditBlock();
}

void ScriptTextEdit::keyPressEvent(QKeyEvent *event)
{
    // Qt's Shift+Enter inserts U+2028, which looks like a break and is none:
    // the save refused it. Ctrl+Enter inserted nothing.
    const Qt::KeyboardModifiers others =
        event->modifiers() & ~(Qt::ShiftModifier | Qt::ControlModifier | Qt::KeypadModifier);
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && others == Qt::NoModifier) {
        // Through the box's own insertion, which keeps the tags of the lines
        // around the break: Qt's Enter in an empty line that has a format of
        // its own (a tag) clears it and breaks nothing.
        if (!isReadOnly())
            insert_text(QStringLiteral("\n"));
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool ScriptTextEdit::canInsertFromMimeData(const QMimeData *source) const
{
    return source && source->hasText();
}

void ScriptTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText())
        return;
    // Pasted line and paragraph separators become the breaks they look like.
    QString text = source->text();
    text.replace(QChar::LineSeparator, u'\n').replace(QChar::ParagraphSeparator, u'\n');
    if (!source->hasFormat(own_text_format)) {
        insert_at_caret(text);
        return;
    }
    QList<TaggedLine> tags;
    QDataStream in(source->data(own_text_format));
    quint64 box = 0;
    in >> box;
    while (box == box_id_ && in.status() == QDataStream::Ok) {
        qint64 line = 0;
        FileLines::Tag tag = 0;
        in >> line >> tag;
        if (in.status() == QDataStream::Ok)
            tags.append({line, tag});
    }
    insert_text(text, tags);
}

QMimeData *ScriptTextEdit::createMimeDataFromSelection() const
{
    auto *copied = new QMimeData;
    const QTextCursor selection = textCursor();
    QString text = selection.selectedText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    copied->setText(text);
    QByteArray tags;
    QDataStream out(&tags, QIODevice::WriteOnly);
    out << box_id_;
    // The lines taken whole, with their tags.
    if (!files_.empty() && selection.hasSelection()) {
        const QTextDocument *doc = document();
        const int start = selection.selectionStart(), end = selection.selectionEnd();
        const QTextBlock first = doc->findBlock(start);
        qint64 line = 0;
        for (QTextBlock block = first; block.isValid() && block.position() <= end; block = block.next(), ++line) {
            const int line_end = block.position() + block.length() - 1;
            const FileLines::Tag tag = tag_of(block.blockFormat());
            if (tag != 0 && block.position() >= start && line_end <= end && block.length() > 1)
                out << line << tag;
        }
    }
    copied->setData(own_text_format, tags);
    return copied;
}

void ScriptTextEdit::paintEvent(QPaintEvent *event)
{
    QPlainTextEdit::paintEvent(event);
    draw_carriers();
}

// A carried byte would show as the font's replacement mark, like a typed
// U+FFFD: it is drawn over as its byte in hexadecimal (a lone LF as "LF"),
// framed, so that it is seen for what it is.
void ScriptTextEdit::draw_carriers()
{
    QPainter painter(viewport());
    QFont small = font();
    small.setPointSizeF(font().pointSizeF() * 0.6);
    painter.setFont(small);
    const QColor ink = palette().color(QPalette::Text);
    const QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF area = blockBoundingGeometry(block).translated(offset);
        if (area.top() > viewport()->height())
            break;
        const QString text = block.text();
        if (!cp932::has_carrier(text))
            continue;
        const QTextLayout *layout = block.layout();
        for (qsizetype at = 0; at < text.size(); ++at) {
            const int byte = cp932::carried_byte(text, at);
            if (byte < 0)
                continue;
            const QTextLine line = layout->lineForTextPosition(static_cast<int>(at));
            if (!line.isValid())
                continue;
            const qreal left = line.cursorToX(static_cast<int>(at));
            const qreal right = line.cursorToX(static_cast<int>(at + 1));
            const QRectF mark(area.left() + layout->position().x() + std::min(left, right),
                              area.top() + layout->position().y() + line.y() + 1, std::abs(right - left),
                              line.height() - 2);
            painter.fillRect(mark, palette().color(QPalette::Base));
            painter.setPen(ink);
            painter.drawRect(mark.adjusted(0.5, 0.5, -0.5, -0.5));
            const QString name = byte == '\n' ? QStringLiteral("LF") : QString::number(byte, 16).toUpper().rightJustified(2, u'0');
            painter.drawText(mark, Qt::AlignCenter, name);
        }
    }
}

QString ScriptTextEdit::line_text(qsizetype line) const
{
    return document()->findBlockByNumber(static_cast<int>(line)).text();
}

bool ScriptTextEdit::last_line_has_text() const
{
    return document()->lastBlock().length() > 1;
}

void ScriptTextEdit::set_line_texts(const QList<RecoveryCopy::TextLine> &lines)
{
    QTextDocument *text = document();
    text->setUndoRedoEnabled(false);
    QTextCursor cursor(text);
    for (const RecoveryCopy::TextLine &line : lines) {
        const QTextBlock block = text->findBlockByNumber(static_cast<int>(line.line));
        if (!block.isValid())
            continue;
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.insertText(line.text);
    }
    text->setUndoRedoEnabled(true);
}

void ScriptTextEdit::show_end()
{
    moveCursor(QTextCursor::End);
    setFocus();
}
