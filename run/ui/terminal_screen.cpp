/*
 * Keeps a terminal's screen through libvterm and gives it out as plain Qt values. Host output goes
 * in through write, where libvterm updates its cells and calls back into ScreenCallbacks, which
 * records the cursor and reports changes through on_change. Bytes for the host, whether replies or
 * keys, all arrive at the output callback and gather in output_; the public method that caused
 * them returns them through take_output, so nothing is sent from here.
 */
#include "run/ui/terminal_screen.h"

#include <QList>

#include <vterm.h>

namespace {

VTermModifier modifier_of(Qt::KeyboardModifiers modifiers)
{
    int mod = VTERM_MOD_NONE;
    if (modifiers & Qt::ShiftModifier)
        mod |= VTERM_MOD_SHIFT;
    if (modifiers & Qt::AltModifier)
        mod |= VTERM_MOD_ALT;
    if (modifiers & Qt::ControlModifier)
        mod |= VTERM_MOD_CTRL;
    return VTermModifier(mod);
}

// VTERM_KEY_NONE is the sign for key() to treat the key as a character. The function keys are
// counted from 1: F1 gives 1 and F12 gives 12.
VTermKey vterm_key_of(int qt_key)
{
    switch (qt_key) {
    case Qt::Key_Return: return VTERM_KEY_ENTER;
    case Qt::Key_Enter: return VTERM_KEY_KP_ENTER;
    case Qt::Key_Tab: return VTERM_KEY_TAB;
    case Qt::Key_Backspace: return VTERM_KEY_BACKSPACE;
    case Qt::Key_Escape: return VTERM_KEY_ESCAPE;
    case Qt::Key_Up: return VTERM_KEY_UP;
    case Qt::Key_Down: return VTERM_KEY_DOWN;
    case Qt::Key_Left: return VTERM_KEY_LEFT;
    case Qt::Key_Right: return VTERM_KEY_RIGHT;
    case Qt::Key_Insert: return VTERM_KEY_INS;
    case Qt::Key_Delete: return VTERM_KEY_DEL;
    case Qt::Key_Home: return VTERM_KEY_HOME;
    case Qt::Key_End: return VTERM_KEY_END;
    case Qt::Key_PageUp: return VTERM_KEY_PAGEUP;
    case Qt::Key_PageDown: return VTERM_KEY_PAGEDOWN;
    default: break;
    }
    if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F12)
        return VTermKey(VTERM_KEY_FUNCTION(qt_key - Qt::Key_F1 + 1));
    return VTERM_KEY_NONE;
}

// The colour is taken by value because libvterm converts it in place, from palette index or
// default to RGB. Red 0xd0, green 0x80 and blue 0x10 pack into 0xd08010.
quint32 rgb_of(const VTermScreen *screen, VTermColor color)
{
    vterm_screen_convert_color_to_rgb(screen, &color);
    return (quint32(color.rgb.red) << 16) | (quint32(color.rgb.green) << 8) | quint32(color.rgb.blue);
}

} // namespace

// libvterm's calls back into the screen.
struct ScreenCallbacks {
    // The damaged area is not passed on: a listener hears only that something changed.
    static int damaged(VTermRect, void *self)
    {
        static_cast<TerminalScreen *>(self)->changed();
        return 1;
    }
    static int cursor_moved(VTermPos position, VTermPos, int visible, void *self)
    {
        auto *screen = static_cast<TerminalScreen *>(self);
        // libvterm gives row and column; the point holds the column as x and the row as y.
        screen->cursor_ = QPoint(position.col, position.row);
        screen->cursor_visible_ = visible != 0;
        screen->changed();
        return 1;
    }
    static int property_set(VTermProp property, VTermValue *value, void *self)
    {
        auto *screen = static_cast<TerminalScreen *>(self);
        if (property == VTERM_PROP_CURSORVISIBLE) {
            screen->cursor_visible_ = value->boolean != 0;
            screen->changed();
        }
        return 1;
    }
    // Only gathers the bytes: libvterm may call this several times within one write or key.
    static void output(const char *bytes, size_t length, void *self)
    {
        static_cast<TerminalScreen *>(self)->output_.append(bytes, qsizetype(length));
    }
    // libvterm keeps the pointer and does not copy the table, so it has to be static. Entries not
    // set here are null, which libvterm takes as no callback.
    static const VTermScreenCallbacks *table()
    {
        static const VTermScreenCallbacks callbacks = [] {
            VTermScreenCallbacks made{};
            made.damage = &damaged;
            made.movecursor = &cursor_moved;
            made.settermprop = &property_set;
            return made;
        }();
        return &callbacks;
    }
};

// The callbacks are in place before the first reset, which clears the cells and makes the screen
// usable. on_change is still empty then, so changed() does nothing.
TerminalScreen::TerminalScreen(int rows, int columns) : rows_(rows), columns_(columns)
{
    terminal_ = vterm_new(rows, columns);
    vterm_set_utf8(terminal_, 1);
    vterm_output_set_callback(terminal_, &ScreenCallbacks::output, this);
    screen_ = vterm_obtain_screen(terminal_);
    vterm_screen_set_callbacks(screen_, ScreenCallbacks::table(), this);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
}

TerminalScreen::~TerminalScreen()
{
    // This frees the screen too, as it belongs to the terminal.
    vterm_free(terminal_);
}

// A control sequence cut off at the end of one call is completed by the next, because the parser's
// state stays in terminal_.
QByteArray TerminalScreen::write(QByteArrayView utf8)
{
    vterm_input_write(terminal_, utf8.data(), std::size_t(utf8.size()));
    return take_output();
}

void TerminalScreen::reset()
{
    vterm_screen_reset(screen_, 1);
    // Replies meant for the former host must not reach the next one.
    output_.clear();
    changed();
}

// A place outside the screen gives a blank cell of width 1.
TerminalScreen::Cell TerminalScreen::cell(int row, int column) const
{
    VTermScreenCell got{};
    Cell cell;
    if (!vterm_screen_get_cell(screen_, VTermPos{row, column}, &got))
        return cell;
    // A cell may hold a base character and combining marks, ended by 0. The value 0xffffffff
    // stands in the second half of a wide character, which therefore has no text.
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && got.chars[i] != 0 && got.chars[i] != 0xffffffffu; ++i) {
        const char32_t code = got.chars[i];
        cell.text += QString::fromUcs4(&code, 1);
    }
    // At least 1, since row_text steps by the width and would not end on 0.
    cell.width = got.width > 0 ? got.width : 1;
    cell.bold = got.attrs.bold != 0;
    cell.underline = got.attrs.underline != 0;
    cell.reverse = got.attrs.reverse != 0;
    cell.default_foreground = VTERM_COLOR_IS_DEFAULT_FG(&got.fg);
    cell.default_background = VTERM_COLOR_IS_DEFAULT_BG(&got.bg);
    cell.foreground = rgb_of(screen_, got.fg);
    cell.background = rgb_of(screen_, got.bg);
    return cell;
}

// A wide character at column 0 has width 2, so the next cell read is column 2. Blank cells become
// spaces, and trailing spaces go even where the host wrote them.
QString TerminalScreen::row_text(int row) const
{
    QString text;
    for (int column = 0; column < columns_;) {
        const Cell c = cell(row, column);
        text += c.text.isEmpty() ? QStringLiteral(" ") : c.text;
        column += c.width;
    }
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

// Named keys are tried first, then Ctrl with a letter or one of the signs from [ to _, then the
// typed text. The Ctrl cases work from the key code because Qt's text for them is a control
// character, which the last branch drops.
QByteArray TerminalScreen::key(int qt_key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    const VTermModifier mod = modifier_of(modifiers);
    const VTermKey special = vterm_key_of(qt_key);
    if (special != VTERM_KEY_NONE) {
        vterm_keyboard_key(terminal_, special, mod);
    } else if ((modifiers & Qt::ControlModifier) && qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) {
        // Ctrl+C gives 'a' + 2, that is 'c', which libvterm with Ctrl turns into byte 3.
        vterm_keyboard_unichar(terminal_, uint32_t('a' + (qt_key - Qt::Key_A)), mod);
    } else if ((modifiers & Qt::ControlModifier) && qt_key >= Qt::Key_BracketLeft && qt_key <= Qt::Key_Underscore) {
        // Qt's codes for these keys equal their ASCII codes, so they pass unchanged.
        vterm_keyboard_unichar(terminal_, uint32_t(qt_key), mod);
    } else {
        // The text already holds what Shift made of the key.
        const VTermModifier without_shift = VTermModifier(mod & ~VTERM_MOD_SHIFT);
        // By code point and not by QChar, so that a surrogate pair goes out as one character.
        for (const uint code : text.toUcs4()) {
            if (code >= 0x20)
                vterm_keyboard_unichar(terminal_, uint32_t(code), without_shift);
        }
    }
    return take_output();
}

QByteArray TerminalScreen::typed(const QString &text)
{
    for (const uint code : text.toUcs4())
        vterm_keyboard_unichar(terminal_, uint32_t(code), VTERM_MOD_NONE);
    return take_output();
}

// The swap leaves output_ empty, so no byte is returned twice.
QByteArray TerminalScreen::take_output()
{
    QByteArray bytes;
    bytes.swap(output_);
    return bytes;
}

void TerminalScreen::changed()
{
    if (on_change)
        on_change();
}

