#pragma once

#include <QObject>

class QWidget;

// Takes drops of a file on the widgets it watches, before they handle the
// drop themselves (the script box would insert the file's name as text), and
// reports the file. Other drops are left to the widgets.
class FileDropTarget : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void watch(QWidget *widget);

signals:
    void file_dropped(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
