#include "editor/ui/script_text_edit.h"

#include "common/cp932.h"
#include "common/cp932_twins.h"
#include "editor/composed_line_place.h"
#include "editor/long_lines.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {
// Marks text copied from this box, whose carriers of bytes may be pasted back.
const QString own_text_format = QStringLiteral("application/x-pelmomen-script-text");

QTextOption::WrapMode wrap_mode(bool long_line)
{
    return long_line ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
}
} // namespace

ScriptTextEdit::ScriptTextEdit(QWidget *parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    watch(document());
    connect(this, &QPlainTextEdit::textChanged, this, &ScriptTextEdit::wrap_for_caret_line);
}

void ScriptTextEdit::wrap_for_caret_line()
{
    // Joining lines or typing on can make a long line too; from the next key on it is laid out anywhere.
    if (wordWrapMode() != QTextOption::WrapAnywhere && textCursor().block().length() > long_line_length)
        setWordWrapMode(QTextOption::WrapAnywhere);
}

void ScriptTextEdit::watch(QTextDocument *doc)
{
    connect(doc, &QTextDocument::undoCommandAdded, this, [this] { command_added_ = true; });
    connect(doc, &QTextDocument::contentsChange, this, &ScriptTextEdit::report_change);
}

void ScriptTextEdit::report_change(int position, int removed, int added)
{
    if (loading_)
        return;
    // An undo or a redo moves along the undo stack without adding to it.
    const QTextDocument *doc = document();
    const int steps = doc->availableUndoSteps();
    ScriptLines::Edit edit = ScriptLines::Edit::typed;
    if (doc->isUndoRedoEnabled() && !command_added_ && steps != undo_steps_)
        edit = steps < undo_steps_ ? ScriptLines::Edit::undone : ScriptLines::Edit::redone;
    undo_steps_ = steps;
    command_added_ = false;

    // The range may run over the end, into the document's last separator.
    added = std::max(0, std::min(added, doc->characterCount() - 1 - position));
    QTextCursor cursor(document());
    cursor.setPosition(position);
    cursor.setPosition(position + added, QTextCursor::KeepAnchor);
    QString text = cursor.selectedText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    const QTextBlock block = doc->findBlock(position);
    lines_.replace(block.blockNumber(), position - block.position(), removed, text, edit);
}

bool ScriptTextEdit::load(ReadScript script, const ByteProgress &progress, const std::function<bool()> &cancelled)
{
    // One edit replaces the whole text, so that an undo brings the earlier
    // script back, as after a clear; the lines keep the earlier file's bytes
    // for it. With nothing to bring back (an empty box, no undo) nothing is
    // recorded, which spares a long file's undo its memory.
    QTextDocument *doc = document();
    const QTextOption::WrapMode earlier_wrap = wordWrapMode();
    const QTextCursor caret = textCursor();
    const int anchor = caret.anchor(), position = caret.position();
    const bool undoable = !doc->isEmpty() || doc->isUndoAvailable();
    loading_ = true;
    doc->setUndoRedoEnabled(undoable);
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    // Chosen once the earlier text is out and before the new one is in:
    // switching lays out all there is.
    setWordWrapMode(wrap_mode(script.longest_line >= 0 && script.lines[script.longest_line].length > long_line_length));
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
    cursor.endEditBlock();
    if (!complete) {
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
    loading_ = false;
    undo_steps_ = doc->availableUndoSteps();
    command_added_ = false;
    if (!complete)
        return false;
    lines_.open(std::move(script), undoable);
    moveCursor(QTextCursor::Start);
    return true;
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
    // Only the insertion is an undo step: moving the caret is none.
    cursor.setPosition(static_cast<int>(insertion.from));
    cursor.setPosition(static_cast<int>(insertion.to), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    insert_at_caret(insertion.text);
}

void ScriptTextEdit::insert_text(const QString &text)
{
    if (has_long_line(text))
        setWordWrapMode(QTextOption::WrapAnywhere);
    // Into the box's own caret: a copy set back afterwards would lay out
    // the caret's line once more.
    insertPlainText(text);
    ensureCursorVisible();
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
        QKeyEvent plain(event->type(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), event->isAutoRepeat());
        QPlainTextEdit::keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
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
    if (source->hasFormat(own_text_format))
        insert_text(text);
    else
        insert_at_caret(text);
    ensureCursorVisible();
}

QMimeData *ScriptTextEdit::createMimeDataFromSelection() const
{
    auto *copied = new QMimeData;
    QString text = textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    copied->setText(text);
    copied->setData(own_text_format, QByteArray());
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
