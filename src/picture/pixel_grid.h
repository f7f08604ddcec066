// The painting loops of the drawing bitmap: lines, row runs and boxes written
// straight into the image's memory. The bitmap finds its memory once per
// figure and hands it here; every loop clips against the grid before it
// starts, so no pixel is tested or looked up on its own.
#pragma once

#include <QRgb>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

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

// A line from one pixel up to, not including, another, as the steps of its
// longer axis; the shorter axis follows the exact line, rounded half up: at
// step i it is (2 i minorRun + count) / (2 count) pixels from the start,
// rounded down. Both painting the line and visiting its pixels take only the
// steps from `first` to `last`, those over the grid, however long the line.
struct LineSteps {
  std::int64_t count;  // from the start pixel to the end pixel, excluded
  bool xMajor;
  std::int64_t major0;  // the start pixel, along the longer axis
  std::int64_t minor0;  // and along the shorter one
  int majorStep;        // +1 or -1
  int minorStep;
  std::int64_t minorRun;  // how far the shorter axis goes in all
  std::int64_t first;
  std::int64_t last;
};

// The steps of the line over a width x height grid; none when the line has
// no step or no step over the grid.
inline std::optional<LineSteps> StepsOnGrid(Pixel from, Pixel to, int width, int height) {
  const std::int64_t dx = std::int64_t{to.x} - from.x;
  const std::int64_t dy = std::int64_t{to.y} - from.y;
  LineSteps s;
  s.count = std::max(std::llabs(dx), std::llabs(dy));
  if (s.count == 0) return std::nullopt;
  s.xMajor = std::llabs(dx) >= std::llabs(dy);
  s.major0 = s.xMajor ? from.x : from.y;
  s.minor0 = s.xMajor ? from.y : from.x;
  s.majorStep = (s.xMajor ? dx : dy) > 0 ? 1 : -1;
  const std::int64_t minorDelta = s.xMajor ? dy : dx;
  s.minorStep = minorDelta >= 0 ? 1 : -1;
  s.minorRun = std::llabs(minorDelta);
  const std::int64_t hi = (s.xMajor ? width : height) - 1;
  s.first = std::max<std::int64_t>(s.majorStep > 0 ? -s.major0 : s.major0 - hi, 0);
  s.last = std::min<std::int64_t>(s.majorStep > 0 ? hi - s.major0 : s.major0, s.count - 1);
  if (s.first > s.last) return std::nullopt;
  return s;
}

// The line from `from` up to, not including, `to`, with the pixel rules of the
// drawing bitmap (picture/raster_surface.h).
void PaintLine(const PixelGrid& grid, Pixel from, Pixel to, LinePen pen, Ink ink);

// Every pixel of the box from (left, top) up to, not including, (right,
// bottom), clipped to the grid, takes the colour.
void FillBox(const PixelGrid& grid, int left, int top, int right, int bottom, QRgb colour);

}  // namespace vorn
