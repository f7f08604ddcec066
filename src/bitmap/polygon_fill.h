// The pixels a solid brush fills inside a polygon: those whose centre lies
// inside it by the odd-even rule, with the desktop's rounding of a centre that
// lies exactly on an edge.
#pragma once

#include <optional>
#include <vector>

#include "render/surface.h"

namespace vorn {

// The pixels from (left, top) up to, not including, (right, bottom).
struct PixelBox {
  int left, top, right, bottom;
};

// The box of a polygon whose four edges are horizontal and vertical in turn,
// as the filled squares of the drawing are; nothing for any other polygon.
// The pixels whose centre lies inside run from the smaller coordinate up to,
// not including, the larger one, which is what the fill paints.
std::optional<PixelBox> AxisAlignedBox(const Pixel* points, int count);

// A run of a row's pixels, from x1 up to, not including, x2.
struct RowRun {
  int y, x1, x2;
};

// The runs the fill paints, row by row from the top, clipped to a width x
// height bitmap. Only the rows over the bitmap are looked at, so coordinates
// anywhere in the int range cost no more than a polygon on the bitmap.
std::vector<RowRun> PolygonFillRuns(const Pixel* points, int count, int width, int height);

}  // namespace vorn
