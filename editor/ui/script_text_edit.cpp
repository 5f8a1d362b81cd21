#include "editor/ui/script_text_edit.h"

#include "common/cp932_twins.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {
// A block's user state ties it to its line in the file read: the line's index
// while the block is untouched, -(index + 2) once an edit touched it (its text
// is then compared at save time), and -1, Qt's default, for a new line.
constexpr int new_line = -1;
int touched(int state) { return state >= 0 ? -(state + 2) : state; }
qsizetype original_line(int state) { return state >= 0 ? state : -(state + 2); }
} // namespace

ScriptTextEdit::ScriptTextEdit(QWidget *parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    connect(document(), &QTextDocument::contentsChange, this, &ScriptTextEdit::forget_original_bytes);
}

void ScriptTextEdit::forget_original_bytes(int position, int removed, int added)
{
    Q_UNUSED(removed);
    QTextBlock block = document()->findBlock(position);
    const QTextBlock last = document()->findBlock(position + added);
    while (block.isValid()) {
        block.setUserState(touched(block.userState()));
        if (block == last)
            break;
        block = block.next();
    }
}

bool ScriptTextEdit::load(ReadScript script, const ByteProgress &progress, const std::function<bool()> &cancelled)
{
    constexpr qsizetype piece = 1 << 20;
    if (!progress || script.text.size() <= piece) {
        setPlainText(script.text);
    } else {
        // Into a document of its own, which takes the old one's place only
        // when complete: a cancelled open leaves the script, its undo included.
        auto *loaded = new QTextDocument(this);
        loaded->setDocumentLayout(new QPlainTextDocumentLayout(loaded));
        loaded->setDefaultFont(document()->defaultFont());
        loaded->setDefaultTextOption(document()->defaultTextOption());
        loaded->setDocumentMargin(document()->documentMargin());
        loaded->setUndoRedoEnabled(false);
        QTextCursor cursor(loaded);
        const QStringView text(script.text);
        for (qsizetype at = 0; at < text.size(); at += piece) {
            cursor.insertText(text.sliced(at, std::min(piece, text.size() - at)).toString());
            progress(at, text.size());
            if (cancelled && cancelled()) {
                delete loaded;
                return false;
            }
        }
        loaded->setUndoRedoEnabled(true);
        // The first document belongs to Qt's text control, which deletes it
        // itself; one of ours is deleted here.
        const QPointer<QTextDocument> previous = document();
        setDocument(loaded);
        delete previous.data();
        connect(loaded, &QTextDocument::contentsChange, this, &ScriptTextEdit::forget_original_bytes);
        moveCursor(QTextCursor::Start);
    }
    original_ = std::move(script);
    // The text is on screen: the copy is no longer needed.
    original_.text = QString();
    QTextBlock block = document()->firstBlock();
    for (qsizetype line = 0; line < original_.lines.size() && block.isValid(); ++line, block = block.next())
        block.setUserState(static_cast<int>(line));
    return true;
}

ScriptBodyBuilder ScriptTextEdit::body() const
{
    ScriptBodyBuilder builder;
    // A block that an edit touched (or that Qt made anew when lines were split,
    // joined or restored by undo) keeps its line's bytes if its text is still
    // that of the line it was tied to, or of the line after the previous one.
    //
    // The blocks' texts are cut from the document's raw text, one pass over it:
    // asking each block for its text costs several searches of the document.
    const QString raw = document()->toRawText();
    qsizetype block_start = 0;
    QStringView text;
    qsizetype next_line = 0;
    const auto same_text = [this, &text](qsizetype line) {
        return line >= 0 && line < original_.lines.size() && text == original_.line_text(line);
    };
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
        // Each block's length counts the separator after it.
        text = QStringView(raw).sliced(block_start, std::min<qsizetype>(block.length() - 1, raw.size() - block_start));
        block_start += block.length();
        const int state = block.userState();
        qsizetype line = -1;
        if (state >= 0 && state < original_.lines.size())
            line = state;
        else if (state != new_line && same_text(original_line(state)))
            line = original_line(state);
        else if (same_text(next_line))
            line = next_line;

        if (line >= 0) {
            builder.add_kept_line(original_.line_bytes(line));
            next_line = line + 1;
        } else {
            builder.add_edited_line(text);
            ++next_line; // an edited line most often stands in for the one it was
        }
    }
    return builder;
}

void ScriptTextEdit::insert_at_caret(const QString &text)
{
    QTextCursor cursor = textCursor();
    cursor.insertText(text);
    setTextCursor(cursor);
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
    insert_at_caret(text);
    ensureCursorVisible();
}
