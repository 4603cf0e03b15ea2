#pragma once

class QWidget;

// Gives each control of the window that sets no font of its own the font of the control it
// stands in. A control under a style sheet keeps the font it had when it was made, which may be
// the desktop's, whatever font the window takes later; its text then runs out of the box that the
// window's layout gave it.
void SpreadWindowFont(QWidget* window);
