#pragma once

#include <QMargins>
#include <QSize>
#include <QString>

class QToolBar;
class QWidget;

// The size a window opens with and keeps between runs.

// Layouts were drawn in twips, 15 to a pixel.
inline int TwipsToPixels(int twips) { return int(twips / 15.0 + 0.5); }

// The log windows open as wide as the background window, but never narrower than their
// controls need, and never wider than the screen.
int OpeningWidth(const QWidget* window, int backgroundWidth, int needed);
// The width of the main window's background picture, which windows open as wide as; 0 while
// the main window is not there.
int BackgroundWidth();

// The size saved when the window last closed, in the settings under "<name>Width" and
// "<name>Height" (twips, as the main window's); an invalid size when none was saved.
QSize RememberedSize(const QString& name, const QWidget* window);
void RememberSize(const QString& name, const QWidget* window);

// The place and size a window had when it last closed, under "<name>Left", "<name>Top",
// "<name>Width" and "<name>Height" (twips; the place of the inside, without the frame): false, and the window left as it is, when none was
// saved. A window that would come back off every screen is brought onto the first one.
bool RestorePlacement(const QString& name, QWidget* window);
// The frame the window has, or, before it is first shown, the one it is likely to get.
QMargins ExpectedFrame(const QWidget* window);
// Nothing is saved for a minimised or maximised window.
void RememberPlacement(const QString& name, const QWidget* window);

// A toolbar of a plain window shows the buttons it has no room for in a menu under its "››"
// button: the menu opens inside the window (left of the button where it would run past the
// window's right edge).
void KeepOverflowMenuInWindow(QToolBar* toolbar);

// A log window's first size: the remembered one, else OpeningWidth against the main window's
// background for `designedWidth` or the toolbar's width in the language in force.
void ResizeLogWindow(QWidget* window, const QString& name, int designedWidth, QWidget* toolbar);

class QTableView;

// Sets a grid column as wide as its designed width, its header and `widestValue` need in the
// grid's font, whichever is widest; with `measureRows` also as its rows need (a short list
// only: Qt measures up to a thousand rows).
void FitGridColumn(QTableView* grid, int column, int designedPixels, const QString& widestValue,
                   bool measureRows = false);
// Widens a grid column, never narrows it, to what the rows in sight hold, measured by the
// grid's font: for a grid over a long log, whose rows Qt's measure would read a thousand of.
void FitGridColumnToRowsInSight(QTableView* grid, int column);
