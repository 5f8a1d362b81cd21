// The floor of start-up: a bare Qt Widgets window of the editor window's size.
#include "common/twips.h"

#include <QApplication>
#include <QWidget>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(u"bare window"_s);
    window.setFixedSize(px(9435), px(5715));
    window.show();
    return app.exec();
}
