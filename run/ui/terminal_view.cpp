/*
 * Draws a TerminalScreen of 24 by 80 cells and turns keys into bytes for whoever is connected.
 * Host output enters through show_output, and the screen's change callback asks for a repaint.
 * Keys pass through event, keyPressEvent and the screen, and leave as the typed signal, but only
 * while taking_input_ is set; the owner decides when that is. Replies to the host leave as
 * answered whatever that flag says.
 */
#include "run/ui/terminal_view.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

constexpr int margin = 4;
const QColor ink(0xd0, 0xd0, 0xd0);
const QColor paper(0x10, 0x10, 0x10);

bool leaves_the_view(const QKeyEvent *key)
{
    return (key->modifiers() & Qt::ControlModifier) && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab);
}

bool asks_to_hang_up(const QKeyEvent *key)
{
    return (key->modifiers() & Qt::ControlModifier) && key->key() == Qt::Key_BracketRight;
}

} // namespace

// The cell size comes from the font and must be known before sizeHint is used to fix the widget's
// size. One letter's width serves for every column, which needs a fixed-pitch font.
TerminalView::TerminalView(QWidget *parent) : QWidget(parent), screen_(24, 80)
{
    font_ = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font_.setFamilies({u"Noto Sans Mono CJK JP"_s, u"Noto Sans Mono"_s, u"monospace"_s});
    font_.setStyleHint(QFont::TypeWriter);
    font_.setFixedPitch(true);
    font_.setPointSize(10);
    const QFontMetrics metrics(font_);
    cell_width_ = metrics.horizontalAdvance(u'M');
    cell_height_ = metrics.height();
    ascent_ = metrics.ascent();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    // Qt no longer clears the background, so paintEvent has to fill the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(sizeHint());
    screen_.on_change = [this] { update(); };
}

// With cells of 8 by 16 pixels this is 80 * 8 + 8 = 648 by 24 * 16 + 8 = 392.
QSize TerminalView::sizeHint() const
{
    return {screen_.columns() * cell_width_ + 2 * margin, screen_.rows() * cell_height_ + 2 * margin};
}

void TerminalView::show_output(QByteArrayView utf8)
{
    const QByteArray answer = screen_.write(utf8);
    if (!answer.isEmpty())
        emit answered(answer);
}

void TerminalView::set_taking_input(bool taking)
{
    taking_input_ = taking;
    // The cursor is drawn differently when input is taken, so the change needs a repaint.
    update();
}

bool TerminalView::event(QEvent *event)
{
    // While the host takes the keys, the window's shortcuts (Esc among them) do not.
    if (event->type() == QEvent::ShortcutOverride && taking_input_) {
        // Accepting the override makes Qt deliver the key as an ordinary KeyPress instead of
        // firing a shortcut.
        if (!leaves_the_view(static_cast<QKeyEvent *>(event)))
            event->accept();
        return true;
    }
    // Handled before QWidget::event, which would use a plain Tab to move the focus; this way Tab
    // reaches the host.
    if (event->type() == QEvent::KeyPress && taking_input_) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!leaves_the_view(key)) {
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::event(event);
}

void TerminalView::keyPressEvent(QKeyEvent *event)
{
    if (!taking_input_) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Tested before the screen sees the key, so Ctrl+] ends the connection and is not sent as a
    // byte.
    if (asks_to_hang_up(event)) {
        emit hang_up_asked();
        return;
    }
    const QByteArray bytes = screen_.key(event->key(), event->modifiers(), event->text());
    // A key such as Shift alone yields no bytes, and then nothing is emitted.
    if (!bytes.isEmpty())
        emit typed(bytes);
}

// Only committed text is sent; text still being composed is not.
void TerminalView::inputMethodEvent(QInputMethodEvent *event)
{
    if (taking_input_ && !event->commitString().isEmpty()) {
        const QByteArray bytes = screen_.typed(event->commitString());
        if (!bytes.isEmpty())
            emit typed(bytes);
    }
    event->accept();
}

QVariant TerminalView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // The input method places its candidate window by this rectangle. The cursor's y is the row
    // and its x the column, hence the swapped order.
    if (query == Qt::ImCursorRectangle) {
        const QPoint at = screen_.cursor();
        return cell_rect(at.y(), at.x());
    }
    // Input methods are off while the host takes no keys.
    if (query == Qt::ImEnabled)
        return taking_input_;
    return QWidget::inputMethodQuery(query);
}

// The width counts cells. With cells of 8 by 16, row 2 and column 3 start at x = 4 + 24 = 28 and y
// = 4 + 32 = 36.
QRect TerminalView::cell_rect(int row, int column, int width) const
{
    return {margin + column * cell_width_, margin + row * cell_height_, width * cell_width_, cell_height_};
}

void TerminalView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), paper);
    for (int row = 0; row < screen_.rows(); ++row) {
        for (int column = 0; column < screen_.columns();) {
            const TerminalScreen::Cell cell = screen_.cell(row, column);
            QColor foreground = cell.default_foreground ? ink : QColor::fromRgb(cell.foreground);
            QColor background = cell.default_background ? paper : QColor::fromRgb(cell.background);
            // Swapped after the defaults are replaced by ink and paper, so reversed default text
            // comes out dark on light.
            if (cell.reverse)
                std::swap(foreground, background);
            const QRect area = cell_rect(row, column, cell.width);
            if (background != paper)
                painter.fillRect(area, background);
            if (!cell.text.isEmpty()) {
                QFont font = font_;
                font.setBold(cell.bold);
                font.setUnderline(cell.underline);
                painter.setFont(font);
                painter.setPen(foreground);
                // drawText takes the baseline as y, so the ascent is added to the cell's top.
                painter.drawText(area.left(), area.top() + ascent_, cell.text);
            }
            column += cell.width;
        }
    }
    // The cursor is a half-transparent block, with the character still visible below it, when keys
    // go to the host; otherwise it is an outline.
    if (screen_.cursor_visible()) {
        const QPoint at = screen_.cursor();
        const QRect area = cell_rect(at.y(), at.x());
        if (hasFocus() && taking_input_)
            painter.fillRect(area, QColor(0xd0, 0xd0, 0xd0, 160));
        else
            painter.drawRect(area.adjusted(0, 0, -1, -1));
    }
    if (hasFocus()) {
        painter.setPen(palette().color(QPalette::Highlight));
        // Drawn one pixel smaller, as an outline's right and bottom edges would fall outside the
        // widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
