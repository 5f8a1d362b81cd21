#include "checker/ui/problem_marks.h"

#include "checker/checker_messages.h"

#include <QKeyEvent>
#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolTip>

namespace {

// Marks our selections, so that those of others are kept when ours change.
constexpr int mark_property = QTextFormat::UserProperty + 14;

// The edited lines are read block by block; past this many, from a selection of them.
constexpr int lines_read_by_block = 256;
// The lines of a long edit go to the checker this many at a time.
constexpr int lines_checked_together = 4096;

QColor colour_of(Severity severity)
{
    return severity == Severity::error ? QColor(0xE0, 0x00, 0x00) : QColor(0xE0, 0x90, 0x00);
}

QTextEdit::ExtraSelection selection_of(const QTextBlock &block, const Problem &problem)
{
    QTextEdit::ExtraSelection selection;
    selection.cursor = QTextCursor(block);
    selection.cursor.setPosition(block.position() + static_cast<int>(problem.position));
    selection.cursor.setPosition(block.position() + static_cast<int>(problem.position + problem.length),
                                 QTextCursor::KeepAnchor);
    selection.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    selection.format.setUnderlineColor(colour_of(problem.severity()));
    selection.format.setProperty(mark_property, true);
    return selection;
}

} // namespace

ProblemMarks::ProblemMarks(QPlainTextEdit *edit)
    : QObject(edit), edit_(edit), edit_object_(edit), viewport_(edit->viewport()),
      checker_([edit](qsizetype line) { return edit->document()->findBlockByNumber(static_cast<int>(line)).text(); })
{
    connect(edit_->document(), &QTextDocument::contentsChange, this, &ProblemMarks::contents_changed);
    // The lines on screen change with a scroll (the box's own, to the caret,
    // leaves its scroll bar silent) and with the lines laid out anew.
    connect(edit_, &QPlainTextEdit::updateRequest, this, [this](const QRect &, int dy) {
        if (dy != 0)
            schedule_marks();
    });
    connect(edit_->verticalScrollBar(), &QScrollBar::rangeChanged, this, &ProblemMarks::schedule_marks);
    edit_->installEventFilter(this);
    viewport_->installEventFilter(this);
    check_all();
}

void ProblemMarks::set_enabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (enabled_) {
        check_all();
    } else {
        checker_.set_lines({});
        marks_stale_ = true;
        schedule_marks();
    }
}

namespace {

// The texts of count blocks from block on, as views into owned; block moves on past them.
QList<QStringView> block_texts(QTextBlock &block, int count, QList<QString> &owned)
{
    QList<QStringView> texts;
    texts.reserve(count);
    if (count <= lines_read_by_block) {
        for (int i = 0; i < count && block.isValid(); ++i, block = block.next())
            owned.append(block.text());
        for (const QString &text : owned)
            texts.append(text);
        return texts;
    }
    QTextBlock last = block;
    for (int i = 1; i < count && last.next().isValid(); ++i)
        last = last.next();
    QTextCursor stretch(block);
    stretch.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
    owned.append(stretch.selectedText());
    for (QStringView line : QStringView(owned.front()).tokenize(QChar(QChar::ParagraphSeparator)))
        texts.append(line);
    block = last.next();
    return texts;
}

} // namespace

void ProblemMarks::check_all()
{
    const QTextDocument *document = edit_->document();
    check_lines(document->firstBlock(), checker_.line_count(), document->blockCount());
    marks_stale_ = true;
    schedule_marks();
}

void ProblemMarks::check_lines(QTextBlock block, qsizetype removed, int count)
{
    // A stretch at a time: the text of a whole script at once would cost
    // a good part of what the document itself does.
    const qsizetype first = block.blockNumber();
    for (int done = 0; done < count;) {
        const int stretch = std::min(lines_checked_together, count - done);
        QList<QString> owned;
        checker_.replace_lines(first + done, done == 0 ? removed : 0, block_texts(block, stretch, owned));
        done += stretch;
    }
}

void ProblemMarks::contents_changed(int position, int removed, int added)
{
    Q_UNUSED(removed);
    if (!enabled_)
        return;
    const QTextDocument *document = edit_->document();
    const QTextBlock first = document->findBlock(position);
    QTextBlock last = document->findBlock(position + added);
    if (!last.isValid())
        last = document->lastBlock();
    const int first_number = first.blockNumber();
    // The lines the edit replaced: as many as it left, less those it added.
    const qsizetype now = last.blockNumber() - first_number + 1;
    const qsizetype before = now - (document->blockCount() - checker_.line_count());
    if (before < 0 || first_number + before > checker_.line_count()) {
        check_all();
        return;
    }
    check_lines(first, before, static_cast<int>(now));
    marks_stale_ = true;
    schedule_marks();
}

// While the document reports a change, its layout does not yet know which
// lines are on screen, nor has the box scrolled to the caret. A call queued
// now comes after both and, the widgets' repaint being posted at a lower
// priority, before the paint: the edit and its marks go out in one frame.
// Setting them from the paint itself would ask for a second one.
void ProblemMarks::schedule_marks()
{
    if (marks_scheduled_)
        return;
    marks_scheduled_ = true;
    QMetaObject::invokeMethod(this, &ProblemMarks::mark_visible_lines, Qt::QueuedConnection);
}

void ProblemMarks::mark_visible_lines()
{
    marks_scheduled_ = false;
    // The box scrolls by lines, wrapped ones counted: its scroll bar's value is
    // the top line. Asking it for the cursor at a point costs far more.
    const QTextDocument *document = edit_->document();
    const QTextBlock top = document->findBlockByLineNumber(edit_->verticalScrollBar()->value());
    const qreal height = edit_->viewport()->height();
    QList<QTextBlock> shown;
    qreal y = 0;
    for (QTextBlock block = top; block.isValid() && y < height; block = block.next()) {
        shown.append(block);
        y += document->documentLayout()->blockBoundingRect(block).height();
    }
    const int first = top.isValid() ? top.blockNumber() : -1;
    const int last = first + static_cast<int>(shown.size()) - 1;
    if (!marks_stale_ && first == marked_top_ && last == marked_bottom_)
        return;
    marks_stale_ = false;
    marked_top_ = first;
    marked_bottom_ = last;

    QList<QTextEdit::ExtraSelection> selections;
    for (const QTextEdit::ExtraSelection &other : edit_->extraSelections()) {
        if (!other.format.hasProperty(mark_property))
            selections.append(other);
    }
    if (enabled_) {
        for (qsizetype i = 0; i < shown.size(); ++i) {
            if (!checker_.has_problems(first + i))
                continue;
            for (const Problem &problem : checker_.problems_at(first + i))
                selections.append(selection_of(shown[i], problem));
        }
    }
    // Qt repaints only the marks that differ from those it has.
    edit_->setExtraSelections(selections);
}

QString ProblemMarks::message_at(int position) const
{
    const QTextBlock block = edit_->document()->findBlock(position);
    if (!enabled_ || !block.isValid())
        return {};
    const qsizetype within = position - block.position();
    for (const Problem &problem : checker_.problems_at(block.blockNumber())) {
        if (within >= problem.position && within < problem.position + std::max<qsizetype>(problem.length, 1))
            return problem_message(problem);
    }
    return {};
}

void ProblemMarks::go_to_problem(bool forward)
{
    const QTextCursor caret = edit_->textCursor();
    const qsizetype lines = checker_.line_count();
    const qsizetype here = caret.blockNumber();
    const qsizetype column = caret.positionInBlock();
    // From the caret's line round the script and back to it.
    for (qsizetype step = 0; step <= lines && lines > 0; ++step) {
        const qsizetype line = ((forward ? here + step : here - step) % lines + lines) % lines;
        if (!checker_.has_problems(line))
            continue;
        QList<Problem> problems = checker_.problems_at(line);
        if (!forward)
            std::reverse(problems.begin(), problems.end());
        for (const Problem &problem : problems) {
            const bool past_caret = forward ? problem.position > column : problem.position < column;
            if (step == 0 && !past_caret)
                continue;
            if (step == lines && past_caret)
                continue;
            const QTextBlock block = edit_->document()->findBlockByNumber(static_cast<int>(line));
            QTextCursor cursor(block);
            cursor.setPosition(block.position() + static_cast<int>(problem.position));
            edit_->setTextCursor(cursor);
            edit_->ensureCursorVisible();
            const QRect at = edit_->cursorRect();
            show_message(edit_->viewport()->mapToGlobal(at.bottomLeft()), problem_message(problem));
            return;
        }
    }
}

void ProblemMarks::show_message(const QPoint &global, const QString &message)
{
    QToolTip::showText(global, message, edit_->viewport());
}

bool ProblemMarks::eventFilter(QObject *watched, QEvent *event)
{
    // Only pointers are compared: while the box is destroyed its viewport
    // still sends events, and the box is then no longer a QPlainTextEdit.
    if (watched == edit_object_ && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F8 && enabled_) {
            go_to_problem(!(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    } else if (watched == viewport_ && event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        // The cursor nearest the mouse may stand after the character under it.
        const QTextCursor near = edit_->cursorForPosition(help->pos());
        int position = near.position();
        if (near.positionInBlock() > 0 && edit_->cursorRect(near).left() > help->pos().x())
            --position;
        const QString message = message_at(position);
        if (message.isEmpty())
            QToolTip::hideText();
        else
            show_message(help->globalPos(), message);
        return true;
    } else if (watched == viewport_ && event->type() == QEvent::Resize) {
        schedule_marks();
    }
    return QObject::eventFilter(watched, event);
}
