// The painting loops of the drawing bitmap: lines, row runs and boxes written
// straight into the image's memory. The bitmap finds its memory once per
// figure and hands it here; every loop clips against the grid before it
// starts, so no pixel is tested or looked up on its own.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "render/surface.h"

namespace vorn {

// The pixels of a 32-bit image, 0xAARRGGBB each: row y starts at bits + y * stride.
struct PixelGrid {
  std::uint32_t* bits = nullptr;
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
  std::uint32_t colour;
};

std::uint32_t Inverted(std::uint32_t pixel);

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
// drawing bitmap (bitmap/bitmap_surface.h).
void PaintLine(const PixelGrid& grid, Pixel from, Pixel to, LinePen pen, Ink ink);

// Whether step i of a thin styled pen's line falls on a painted run: dotted
// is 3 on, 3 off; dash-dot 9 on, 6 off, 3 on, 6 off.
inline bool PatternPaints(LinePen pen, std::int64_t i) {
  if (pen.width >= 2) return true;
  if (pen.style == PenStyle::Dot) return i % 6 < 3;
  if (pen.style == PenStyle::DashDot) {
    const std::int64_t at = i % 24;
    return at < 9 || (at >= 15 && at < 18);
  }
  return true;
}

// Calls visit(x, y) for each pixel of the line on a width x height bitmap, the
// pixels PaintLine paints, for the one figure that must know them before
// painting them: an inverted outline, which shares pixels with its fill. Only
// the steps over the bitmap are taken (LineSteps); no pixel is visited twice.
template <class Visit>
void VisitLinePixels(Pixel from, Pixel to, LinePen pen, int width, int height, Visit visit) {
  const std::optional<LineSteps> steps = StepsOnGrid(from, to, width, height);
  if (!steps) return;
  const auto [n, xMajor, major0, minor0, majorStep, minorStep, minorRun, first, last] = *steps;
  // The second pixel of a wide pen is a neighbour along the minor axis.
  const bool wide = pen.width >= 2;
  auto add = [&, xMajor = xMajor](std::int64_t major, std::int64_t minor) {
    const std::int64_t x = xMajor ? major : minor;
    const std::int64_t y = xMajor ? minor : major;
    if (x >= 0 && y >= 0 && x < width && y < height)
      visit(static_cast<int>(x), static_cast<int>(y));
  };
  // The minor offset is divided out once and then carried from step to step:
  // each step adds 2 minorRun <= 2 n to the numerator, so the quotient grows
  // by at most one.
  const std::int64_t denominator = 2 * n;
  const std::int64_t increment = 2 * minorRun;
  std::int64_t numerator = 2 * first * minorRun + n;
  std::int64_t offset = numerator / denominator;
  std::int64_t remainder = numerator % denominator;
  for (std::int64_t i = first; i <= last; ++i) {
    if (PatternPaints(pen, i)) {
      const std::int64_t major = major0 + majorStep * i;
      const std::int64_t minor = minor0 + minorStep * offset;
      add(major, minor);
      if (wide) add(major, minor + 1);
    }
    remainder += increment;
    if (remainder >= denominator) {
      remainder -= denominator;
      ++offset;
    }
  }
}

// Every pixel of the box from (left, top) up to, not including, (right,
// bottom), clipped to the grid, takes the colour.
void FillBox(const PixelGrid& grid, int left, int top, int right, int bottom, std::uint32_t colour);

}  // namespace vorn
