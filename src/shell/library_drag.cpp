#include "shell/library_drag.h"

#include <QApplication>
#include <QMouseEvent>
#include <utility>

#include "shell/image_view.h"

namespace vorn {

LibraryDragWatch::LibraryDragWatch(const ImageView& image, QSize bitmap, Report moved,
                                   Report released)
    : image_(image), bitmap_(bitmap), moved_(std::move(moved)), released_(std::move(released)) {
  qApp->installEventFilter(this);
}

LibraryDragWatch::~LibraryDragWatch() {
  qApp->removeEventFilter(this);
}

bool LibraryDragWatch::eventFilter(QObject*, QEvent* event) {
  if (releasedOnce_) return false;
  const bool move = event->type() == QEvent::MouseMove;
  const bool release = event->type() == QEvent::MouseButtonRelease;
  if (!move && !release) return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  if (release && mouse->button() != Qt::LeftButton) return false;
  // Over the drawing is where the drawing is the window shown under the
  // pointer, not a small window above it, and within its bitmap.
  const QPoint global = mouse->globalPosition().toPoint();
  const QPoint local = image_.mapFromGlobal(global);
  std::optional<Pixel> at;
  if (QApplication::widgetAt(global) == &image_ && local.x() >= 0 && local.y() >= 0 &&
      local.x() < bitmap_.width() && local.y() < bitmap_.height())
    at = Pixel{local.x(), local.y()};
  // Each event is told once: taken here, it goes no further. After the
  // release the watch takes nothing more: what the drop opens (a message, a
  // dialog) has the pointer to itself.
  event->accept();
  if (release) {
    releasedOnce_ = true;
    released_(at, PointerKindOf(*mouse));
  } else {
    moved_(at, PointerKindOf(*mouse));
  }
  return true;
}

}  // namespace vorn
