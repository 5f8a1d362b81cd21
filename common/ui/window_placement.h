#pragma once

class QWidget;

// Moves window so that its outer frame stands centred on its screen.
void centre_on_screen(QWidget *window);
