// The floor of start-up: a bare Qt Widgets window of the editor window's
// size with one Japanese caption, so that it loads a Japanese face as the
// editor must, and the ratio measures our code rather than the fonts.
#include "common/twips.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(u"bare window"_s);
    window.setFixedSize(px(9435), px(5715));
    QLabel caption(u"ＭＹオリジナルメニュー"_s, &window);
    caption.move(px(120), px(120));
    window.show();
    return app.exec();
}
