// What the small windows over the main one share (the phase diagram, the
// help): they belong to the main window, which the window manager then never
// puts above them, they leave the keys to it, and they sit right of the
// drawing where the screen has room, covering nothing of it.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QKeyEvent;
class QWidget;

namespace vorn {

// Makes `window`, a child of the main window, a tool window of it that does
// not take the keyboard when it shows.
void MakeToolWindow(QWidget& window);

// Hands a key `window` did not use to the main window, so that Escape, Ctrl+D
// and the other keys of the program work whichever of its windows has them.
void PassUnusedKey(QWidget& window, QKeyEvent* event);

// Puts `window` right of the drawing, whose top right corner is
// `drawingTopRight` on `screen`, at most `size` and at least `minimum` large
// with its frame on the screen; false, with nothing changed, when the screen
// has not that room.
bool PlaceRightOfDrawing(QWidget& window, const QRect& screen, QPoint drawingTopRight, QSize size,
                         QSize minimum);

// Puts `window`, at most `size` large, where all of it with its frame is on
// `screen`: right of the drawing when the room there takes the window's
// smallest size (what its buttons need), else right of the main window's
// frame `mainFrame` when the screen has room there, else against the
// screen's right edge, over the drawing.
void PlaceOnScreen(QWidget& window, const QRect& screen, QPoint drawingTopRight,
                   const QRect& mainFrame, QSize size);

}  // namespace vorn
