#pragma once

#include <QAccessible>
#include <QString>
#include <QTest>
#include <QWidget>

// What a screen reader is told of a widget: its name, description, ...
inline QString accessible_text(QWidget *widget, QAccessible::Text text)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(text) : QStringLiteral("(no accessible interface)");
}

// A table of what a screen reader says of each control of a window: the
// control's object name, its accessible name, whether it has a description.
inline void add_accessibility_columns()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("described");
}

// Checks the table's current row on the control of that name in window.
inline void check_accessibility_row(const QWidget *window)
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(bool, described);
    QWidget *widget = window->findChild<QWidget *>(control);
    QVERIFY2(widget, qPrintable(control));
    QCOMPARE(accessible_text(widget, QAccessible::Name), name);
    QCOMPARE(!accessible_text(widget, QAccessible::Description).isEmpty(), described);
}
