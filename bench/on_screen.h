#pragma once

#include <QWidget>

// Widgets in the benchmarks are measured on screen, as the user sees them.
namespace on_screen {

// Shows the window and waits until the display has it; false if it never came.
bool show(QWidget &window);

// Paints the widget now and lets Qt finish what the change queued, so that
// the time measured ends with the new content on screen.
void paint(QWidget &widget);

} // namespace on_screen
