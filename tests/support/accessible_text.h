#pragma once

#include <QAccessible>
#include <QString>
#include <QWidget>

// What a screen reader is told of a widget: its name, description, ...
inline QString accessible_text(QWidget *widget, QAccessible::Text text)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(text) : QStringLiteral("(no accessible interface)");
}
