#include "shell/tool_window.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>

namespace vorn {

namespace {

// Between the drawing and the window's frame.
constexpr int Gap = 4;
// The frame the window manager adds, which is known only once the window has
// shown: borders and title bar.
constexpr QSize FrameAllowance(12, 36);

}  // namespace

void MakeToolWindow(QWidget& window) {
  window.setWindowFlag(Qt::Tool);
  window.setAttribute(Qt::WA_ShowWithoutActivating);
}

void PassUnusedKey(QWidget& window, QKeyEvent* event) {
  if (event->isAccepted() || !window.parentWidget()) return;
  QCoreApplication::sendEvent(window.parentWidget(), event);
}

bool PlaceRightOfDrawing(QWidget& window, const QRect& screen, QPoint drawingTopRight, QSize size,
                         QSize minimum) {
  const QPoint corner(drawingTopRight.x() + Gap, std::max(drawingTopRight.y(), screen.top()));
  const QSize room(screen.right() + 1 - corner.x() - FrameAllowance.width(),
                   screen.bottom() + 1 - corner.y() - FrameAllowance.height());
  if (room.width() < minimum.width() || room.height() < minimum.height()) return false;
  window.resize(size.boundedTo(room));
  window.move(corner);
  return true;
}

void PlaceOnScreen(QWidget& window, const QRect& screen, QPoint drawingTopRight,
                   const QRect& mainFrame, QSize size) {
  const QSize smallest = window.minimumSizeHint().expandedTo(QSize(320, 200));
  if (PlaceRightOfDrawing(window, screen, drawingTopRight, size, smallest)) return;
  window.resize(size.boundedTo(screen.size() - FrameAllowance));
  // The size the window takes, which its smallest may have made larger.
  const QSize framed = window.size() + FrameAllowance;
  const int x = std::min(mainFrame.right() + 1 + Gap, screen.right() + 1 - framed.width());
  const int y =
      std::min(std::max(drawingTopRight.y(), screen.top()), screen.bottom() + 1 - framed.height());
  window.move(std::max(x, screen.left()), std::max(y, screen.top()));
}

}  // namespace vorn
