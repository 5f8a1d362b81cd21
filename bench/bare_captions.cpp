// The second floor of start-up: bare Qt Widgets in the editor window's
// layout, with its seventeen captions (two frames, fifteen buttons) and an
// empty QPlainTextEdit with its scroll bar where the script box stands, so that Qt shapes and
// draws what the editor's first frame shows and the ratio measures what the
// editor adds to it.
#include "common/twips.h"
#include "editor/ui/command_buttons.h"

#include <QApplication>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

QRect twips_rect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

void add_button(QWidget *parent, const QString &caption, const QRect &geometry)
{
    auto *button = new QPushButton(caption, parent);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(u"bare captions"_s);
    window.setFixedSize(px(9435), px(5715));
    auto *console = new QGroupBox(u"　 エディタコンソール"_s, &window);
    console->setGeometry(twips_rect(0, 0, 9435, 5715));
    auto *box = new QPlainTextEdit(console);
    box->setGeometry(twips_rect(240, 420, 7695, 3255));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    add_button(console, u"開く(&O)"_s, twips_rect(7980, 420, 1395, 375));
    add_button(console, u"保存(&S)"_s, twips_rect(7980, 840, 1395, 375));
    add_button(console, u"クリア"_s, twips_rect(7980, 3300, 1395, 375));
    add_button(console, u"閉じる(&C)"_s, twips_rect(7980, 4920, 1395, 375));
    auto *commands = new QGroupBox(u"ｺﾏﾝﾄﾞ及び特殊文字"_s, console);
    commands->setGeometry(twips_rect(240, 3720, 7695, 1575));
    for (const CommandButton &place : command_buttons)
        add_button(commands, QString::fromUtf16(place.caption),
                   twips_rect(place.left, place.top, place.width, command_button_height));
    window.show();
    return app.exec();
}
