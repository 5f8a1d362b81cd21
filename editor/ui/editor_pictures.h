#pragma once

#include <QIcon>
#include <QPixmap>

// The pictures of the editor window, drawn from the XPM sources in editor/art.
namespace editor_pictures {
QIcon app_icon();
QPixmap about_picture();
} // namespace editor_pictures
