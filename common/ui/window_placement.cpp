#include "common/ui/window_placement.h"

#include <QScreen>
#include <QWidget>

void centre_on_screen(QWidget *window)
{
    const QScreen *shown_on = window->screen();
    if (!shown_on)
        return;
    const QRect area = shown_on->geometry();
    const QSize outer = window->frameGeometry().size();
    window->move(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
}
