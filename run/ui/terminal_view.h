#pragma once

#include "run/ui/terminal_screen.h"

#include <QFont>
#include <QWidget>

// The host's screen drawn cell by cell, 80 by 24. While it takes input, the
// keys typed into it go to the host (typed), Tab and Esc included; Ctrl+]
// asks to hang up, and Ctrl+Tab leaves it.
class TerminalView : public QWidget {
    Q_OBJECT
public:
    explicit TerminalView(QWidget *parent = nullptr);

    TerminalScreen &screen() { return screen_; }
    void show_output(QByteArrayView utf8);

    void set_taking_input(bool taking);
    bool taking_input() const { return taking_input_; }

    QSize sizeHint() const override;

signals:
    // The bytes of the keys typed, UTF-8.
    void typed(const QByteArray &bytes);
    // What the terminal answers the host.
    void answered(const QByteArray &bytes);
    void hang_up_asked();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRect cell_rect(int row, int column, int width = 1) const;

    TerminalScreen screen_;
    QFont font_;
    int cell_width_ = 8;
    int cell_height_ = 16;
    int ascent_ = 12;
    bool taking_input_ = false;
};
