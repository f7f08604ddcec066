// The desktop's side of a drag from the "Bibliothèque" onto the drawing.
// While the button pressed on an entry is down, Qt hands every move and the
// release to the list, wherever the pointer goes; while the watch lives, it
// takes them from there (the list is greyed meanwhile, as during any tool)
// and tells where the pointer is: over a pixel of the drawing, or off it.
#pragma once

#include <QObject>
#include <QSize>
#include <functional>
#include <optional>

#include "render/surface.h"
#include "workspace/input_state.h"

namespace vorn {

class ImageView;

class LibraryDragWatch : public QObject {
 public:
  // The pixel of the drawing under the pointer, or nothing off the drawing,
  // and what the pointer is.
  using Report = std::function<void(std::optional<Pixel> at, PointerKind from)>;

  // Watches the whole program's events from now until it is destroyed: the
  // drawing is shown by `image`, `bitmap` the size of the bitmap it shows.
  LibraryDragWatch(const ImageView& image, QSize bitmap, Report moved, Report released);
  ~LibraryDragWatch() override;
  LibraryDragWatch(const LibraryDragWatch&) = delete;
  LibraryDragWatch& operator=(const LibraryDragWatch&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const ImageView& image_;
  const QSize bitmap_;
  Report moved_;
  Report released_;
  bool releasedOnce_ = false;
};

}  // namespace vorn
