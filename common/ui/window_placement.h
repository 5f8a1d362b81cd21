#pragma once

class QWidget;

// Moves window so that its outer frame stands centred on its screen.
void centre_on_screen(QWidget *window);

// Centres window now and again whenever its frame changes during the next
// moment: a window manager frames a new window only after it is shown, and
// until then the frame's size is not known.
void centre_on_screen_once_framed(QWidget *window);
