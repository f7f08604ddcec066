#include "bitmap/pixel_grid.h"

#include <algorithm>
#include <cstdlib>

namespace vorn {

namespace {

// The on and off runs of a thin styled pen as a bit per step of one period
// (bit k set: step k is painted); a period of 0 is an unbroken pen.
struct Pattern {
  std::uint32_t painted = 0;
  int period = 0;
};

Pattern PatternOf(LinePen pen) {
  if (pen.width >= 2) return {};
  if (pen.style == PenStyle::Dot) return {0b000111, 6};  // 3 on, 3 off
  // 9 on, 6 off, 3 on, 6 off.
  if (pen.style == PenStyle::DashDot) return {0x1FF | (0x7 << 15), 24};
  return {};
}

template <bool Invert>
inline void Put(std::uint32_t& pixel, std::uint32_t colour) {
  pixel = Invert ? Inverted(pixel) : colour;
}

// Pixels first..last (inclusive, already on the grid) of one row or column,
// `step` pixels apart in memory.
template <bool Invert>
void PaintRun(std::uint32_t* at, std::int64_t step, std::int64_t count, std::uint32_t colour) {
  if (!Invert && step == 1) {
    std::fill(at, at + count, colour);
    return;
  }
  for (; count > 0; --count, at += step) Put<Invert>(*at, colour);
}

// The inclusive range a line from a to b (b excluded) covers along one axis,
// clipped to [0, size): false when nothing is left.
bool ClippedSpan(int a, int b, int size, std::int64_t& lo, std::int64_t& hi) {
  lo = a < b ? a : std::int64_t{b} + 1;
  hi = a < b ? std::int64_t{b} - 1 : a;
  lo = std::max<std::int64_t>(lo, 0);
  hi = std::min<std::int64_t>(hi, size - 1);
  return lo <= hi;
}

// A horizontal or vertical unbroken line: one run, or two side by side for a
// wide pen (below a horizontal line, right of a vertical one).
template <bool Invert>
void PaintStraight(const PixelGrid& g, Pixel from, Pixel to, bool wide, std::uint32_t colour) {
  std::int64_t lo, hi;
  if (from.y == to.y) {
    if (!ClippedSpan(from.x, to.x, g.width, lo, hi)) return;
    for (std::int64_t y = from.y; y <= std::int64_t{from.y} + (wide ? 1 : 0); ++y)
      if (y >= 0 && y < g.height)
        PaintRun<Invert>(g.bits + y * g.stride + lo, 1, hi - lo + 1, colour);
    return;
  }
  if (!ClippedSpan(from.y, to.y, g.height, lo, hi)) return;
  const bool left = from.x >= 0 && from.x < g.width;
  const bool right = wide && std::int64_t{from.x} + 1 >= 0 && std::int64_t{from.x} + 1 < g.width;
  if (left && right) {
    // Both columns of a wide pen in one pass down the rows.
    std::uint32_t* at = g.bits + lo * g.stride + from.x;
    for (std::int64_t count = hi - lo + 1; count > 0; --count, at += g.stride) {
      Put<Invert>(at[0], colour);
      Put<Invert>(at[1], colour);
    }
    return;
  }
  if (left) PaintRun<Invert>(g.bits + lo * g.stride + from.x, g.stride, hi - lo + 1, colour);
  if (right) PaintRun<Invert>(g.bits + lo * g.stride + from.x + 1, g.stride, hi - lo + 1, colour);
}

// Any other line, over the steps on the grid (LineSteps): the minor offset is
// divided out once for the first of them and then carried; the minor
// coordinate is checked per step against the grid, and a wide pen's second
// pixel is the neighbour one further along the minor axis.
template <bool Invert>
[[gnu::noinline]] void PaintSteps(const PixelGrid& g, Pixel from, Pixel to, LinePen pen,
                                  std::uint32_t colour) {
  const std::optional<LineSteps> steps = StepsOnGrid(from, to, g.width, g.height);
  if (!steps) return;
  const auto [n, xMajor, major0, minor0, majorStep, minorStep, minorRun, first, last] = *steps;

  const std::int64_t denominator = 2 * n;
  const std::int64_t increment = 2 * minorRun;
  const std::int64_t numerator = 2 * first * minorRun + n;
  std::int64_t remainder = numerator % denominator;
  std::int64_t minor = minor0 + minorStep * (numerator / denominator);

  // Memory steps: along the major axis, along the minor axis, and from a
  // pixel to the one a wide pen adds.
  const std::int64_t majorPitch = xMajor ? 1 : g.stride;
  const std::int64_t minorPitch = xMajor ? g.stride : 1;
  const std::uint64_t minorSize = static_cast<std::uint64_t>(xMajor ? g.height : g.width);
  const bool wide = pen.width >= 2;
  const Pattern pattern = PatternOf(pen);
  int phase = pattern.period ? static_cast<int>(first % pattern.period) : 0;

  // Index of the pixel (major, minor) in memory, kept as the steps go; it is
  // only used for pixels on the grid.
  std::int64_t index = (major0 + majorStep * first) * majorPitch + minor * minorPitch;
  const std::int64_t majorMove = majorStep * majorPitch;
  const std::int64_t minorMove = minorStep * minorPitch;
  for (std::int64_t i = first; i <= last; ++i) {
    if (pattern.period == 0 || ((pattern.painted >> phase) & 1) != 0) {
      if (static_cast<std::uint64_t>(minor) < minorSize) Put<Invert>(g.bits[index], colour);
      if (wide && static_cast<std::uint64_t>(minor + 1) < minorSize)
        Put<Invert>(g.bits[index + minorPitch], colour);
    }
    if (pattern.period != 0 && ++phase == pattern.period) phase = 0;
    index += majorMove;
    remainder += increment;
    if (remainder >= denominator) {
      remainder -= denominator;
      minor += minorStep;
      index += minorMove;
    }
  }
}

}  // namespace

std::uint32_t Inverted(std::uint32_t pixel) {
  return 0xFF000000 | (~pixel & 0x00FFFFFF);
}

void PaintLine(const PixelGrid& grid, Pixel from, Pixel to, LinePen pen, Ink ink) {
  // Straight unbroken lines, the most common by far, take a short way.
  const bool straight = from.x == to.x || from.y == to.y;
  if (straight && PatternOf(pen).period == 0) {
    if (from.x == to.x && from.y == to.y) return;
    if (ink.invert)
      PaintStraight<true>(grid, from, to, pen.width >= 2, ink.colour);
    else
      PaintStraight<false>(grid, from, to, pen.width >= 2, ink.colour);
    return;
  }
  if (ink.invert)
    PaintSteps<true>(grid, from, to, pen, ink.colour);
  else
    PaintSteps<false>(grid, from, to, pen, ink.colour);
}

void FillBox(const PixelGrid& grid, int left, int top, int right, int bottom,
             std::uint32_t colour) {
  const int x1 = std::max(left, 0);
  const int x2 = std::min(right, grid.width);
  const int y1 = std::max(top, 0);
  const int y2 = std::min(bottom, grid.height);
  if (x1 >= x2) return;
  for (int y = y1; y < y2; ++y) {
    std::uint32_t* row = grid.bits + y * grid.stride;
    std::fill(row + x1, row + x2, colour);
  }
}

}  // namespace vorn
