/*
 * Waits for a window's exposure, and drains queued events before forcing a synchronous repaint.
 */
#include "bench/on_screen.h"

#include <QCoreApplication>
#include <QTest>

namespace on_screen {

bool show(QWidget &window)
{
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

void paint(QWidget &widget)
{
    QCoreApplication::processEvents();
    widget.repaint();
}

} // namespace on_screen
