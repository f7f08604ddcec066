// The drawing's texts as the page's canvas lays them out, in the font the
// page ships with.
#pragma once

#include "bitmap/bitmap_surface.h"

namespace vorn {

class CanvasText : public TextPainter {
 public:
  TextLayout Layout(std::string_view utf8, int pixelSize) override;
};

}  // namespace vorn
