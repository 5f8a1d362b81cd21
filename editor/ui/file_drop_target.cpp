/*
 * An event filter that takes over drag and drop events carrying a file and reports the file on the
 * drop itself.
 */
#include "editor/ui/file_drop_target.h"

#include "editor/dropped_file.h"

#include <QDropEvent>
#include <QWidget>

void FileDropTarget::watch(QWidget *widget)
{
    widget->setAcceptDrops(true);
    widget->installEventFilter(this);
}

bool FileDropTarget::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    // The drag enter and move events derive from QDropEvent, so one cast serves all three types.
    auto *drop = static_cast<QDropEvent *>(event);
    const std::optional<QString> file = drop->mimeData() ? dropped_file(*drop->mimeData()) : std::nullopt;
    if (!file)
        return QObject::eventFilter(watched, event);
    drop->acceptProposedAction();
    // Accepting the earlier drag events is what lets the drop arrive.
    if (type == QEvent::Drop)
        emit file_dropped(*file);
    return true;
}
