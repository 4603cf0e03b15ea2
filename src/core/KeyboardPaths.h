#pragma once

class QToolBar;
class QWidget;

// The keyboard's ways into a window, as the desktop has them.

// Every button of the toolbar becomes a Tab stop that shows the focus; the arrow keys, Home
// and End move among its buttons that can be pressed, Space, Return and Enter press the one
// with the focus. F10 in the toolbar's window puts the focus on the first button that can be
// pressed of the first toolbar there that shows one, as it would reach a menu bar.
void ReachToolBarByKeyboard(QToolBar* toolbar);

// Escape that no control of the window took closes it: for a modeless window whose close
// loses nothing.
void CloseWithEscape(QWidget* window);

// The window's lists, grids and multi-line text boxes show a frame while they have the focus:
// an empty list, one without a current row, or a read-only text would show nothing else. Tab
// leaves a list or a grid for the next control; the arrows move within it.
void MarkFocusedViews(QWidget* window);
