// The painting loops of the drawing bitmap: lines, row runs and boxes written
// straight into the image's memory. The bitmap finds its memory once per
// figure and hands it here; every loop clips against the grid before it
// starts, so no pixel is tested or looked up on its own.
#pragma once

#include <QRgb>
#include <cstdint>

#include "render/surface.h"

namespace vorn {

// The pixels of a 32-bit image: row y starts at bits + y * stride.
struct PixelGrid {
  QRgb* bits = nullptr;
  std::int64_t stride = 0;  // in pixels
  int width = 0;
  int height = 0;
};

// The pen of a line as far as its pixels go.
struct LinePen {
  PenStyle style;
  int width;  // 0 and 1 are thin, 2 and more paint two pixels per step
};

// What happens to a covered pixel: the pen's colour is written, or the pixel
// is inverted.
struct Ink {
  bool invert;
  QRgb colour;
};

QRgb Inverted(QRgb pixel);

// The line from `from` up to, not including, `to`, with the pixel rules of the
// drawing bitmap (picture/raster_surface.h).
void PaintLine(const PixelGrid& grid, Pixel from, Pixel to, LinePen pen, Ink ink);

// Every pixel of the box from (left, top) up to, not including, (right,
// bottom), clipped to the grid, takes the colour.
void FillBox(const PixelGrid& grid, int left, int top, int right, int bottom, QRgb colour);

}  // namespace vorn
