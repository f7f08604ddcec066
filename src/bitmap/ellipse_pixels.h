// The pixels of an ellipse on a bitmap without a painter: the fill covers the
// pixels whose centre lies inside the ellipse of the box; the outline runs
// through the centres of the box's pixels, from the leftmost to the rightmost
// column of the box and from its top row to its bottom row, one pixel per step
// for a thin pen (with the dotted and dash-dot patterns along its length) and
// the pixels within a pixel of it for a wide one.
#pragma once

#include "bitmap/figure_pixels.h"
#include "render/surface.h"

namespace vorn {

struct EllipseFigure {
  int left, top, width, height;  // the box; width and height at least 1
  bool wide;                     // a two-pixel pen
  PenStyle style;                // for a thin pen
  bool filled;                   // with a solid brush
};

// The pixels on a bitmapWidth x bitmapHeight bitmap, each listed once. Only
// the rows and columns over the bitmap are looked at, so a box far larger
// than the bitmap costs no more than one that fills it.
FigurePixels EllipsePixels(const EllipseFigure& ellipse, int bitmapWidth, int bitmapHeight);

}  // namespace vorn
