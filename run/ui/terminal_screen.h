#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QPoint>
#include <QString>

#include <functional>

struct VTerm;
struct VTermScreen;

// The host's screen as a terminal keeps it: libvterm interprets what the host
// sends (control sequences included) into rows of cells, and turns keys into
// the bytes a terminal sends for them. Text in and out is UTF-8.
class TerminalScreen {
public:
    TerminalScreen(int rows, int columns);
    ~TerminalScreen();
    TerminalScreen(const TerminalScreen &) = delete;
    TerminalScreen &operator=(const TerminalScreen &) = delete;

    int rows() const { return rows_; }
    int columns() const { return columns_; }

    // Takes what the host sent; returns what the terminal answers it (the
    // cursor's place, the device's attributes), for the host.
    QByteArray write(QByteArrayView utf8);
    // Back to an empty screen, as a new connection finds it.
    void reset();

    struct Cell {
        QString text;   // empty for a blank cell
        int width = 1;  // 2 for a wide character; the cell after it is skipped
        bool bold = false;
        bool underline = false;
        bool reverse = false;
        bool default_foreground = true;
        bool default_background = true;
        quint32 foreground = 0; // 0xRRGGBB
        quint32 background = 0;
    };
    Cell cell(int row, int column) const;
    // The row's text, a wide character once, trailing blanks left out.
    QString row_text(int row) const;
    QPoint cursor() const { return cursor_; } // x: column, y: row
    bool cursor_visible() const { return cursor_visible_; }

    // The bytes a terminal sends for a key: Qt's key code, its modifiers and
    // the text it types. Empty when the key sends nothing.
    QByteArray key(int qt_key, Qt::KeyboardModifiers modifiers, const QString &text);
    // The bytes of text typed through an input method.
    QByteArray typed(const QString &text);

    // Called when cells or the cursor changed.
    std::function<void()> on_change;

private:
    friend struct ScreenCallbacks;
    QByteArray take_output();
    void changed();

    int rows_;
    int columns_;
    VTerm *terminal_ = nullptr;
    VTermScreen *screen_ = nullptr;
    QByteArray output_;
    QPoint cursor_;
    bool cursor_visible_ = true;
};
