/*
 * Turns compiled-in XPM data into pixmaps, which need a QGuiApplication to exist first.
 */
#include "editor/ui/editor_pictures.h"

#include "editor/art/app_icon.xpm"
#include "editor/art/chick.xpm"

namespace editor_pictures {

QIcon app_icon()
{
    return QIcon(QPixmap(app_icon_xpm));
}

QPixmap about_picture()
{
    return QPixmap(chick_xpm);
}

} // namespace editor_pictures
