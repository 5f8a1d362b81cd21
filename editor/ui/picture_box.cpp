/*
 * Emits clicked() only when the left button is released inside the picture.
 */
#include "editor/ui/picture_box.h"

#include <QMouseEvent>

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
