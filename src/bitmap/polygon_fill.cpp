#include "bitmap/polygon_fill.h"

#include <algorithm>
#include <cstdint>

namespace vorn {

std::optional<PixelBox> AxisAlignedBox(const Pixel* p, int count) {
  if (count != 4) return std::nullopt;
  const bool horizontalFirst =
      p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
  const bool verticalFirst =
      p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y;
  if (!horizontalFirst && !verticalFirst) return std::nullopt;
  return PixelBox{std::min(p[0].x, p[2].x), std::min(p[0].y, p[2].y), std::max(p[0].x, p[2].x),
                  std::max(p[0].y, p[2].y)};
}

namespace {

// An edge that is not horizontal, from its upper end down. It crosses the
// centres of rows top to bottom - 1; where it crosses row y is kept in
// 16.16 fixed point, half a pixel to the right, the slope cut towards zero:
// exactly the desktop's arithmetic, so that a centre lying on the edge, or
// within the slope's rounding of it, falls on the same side.
struct Edge {
  std::int64_t atTop;  // where it crosses row `top`
  std::int64_t slope;  // per row
  int top, bottom;

  // The first column right of the crossing on row y: a pixel is inside when
  // an odd number of edges cross its row at or left of its column.
  std::int64_t Column(int y) const { return (atTop + (y - std::int64_t{top}) * slope) >> 16; }
};

constexpr std::int64_t One = 1 << 16;

std::vector<Edge> EdgesOf(const Pixel* p, int count) {
  std::vector<Edge> edges;
  edges.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    Pixel a = p[i];
    Pixel b = p[(i + 1) % count];
    if (a.y == b.y) continue;
    if (a.y > b.y) std::swap(a, b);
    const double run = static_cast<double>(std::int64_t{b.x} - a.x);
    const double rise = static_cast<double>(std::int64_t{b.y} - a.y);
    const auto slope = static_cast<std::int64_t>(run / rise * static_cast<double>(One));
    edges.push_back({std::int64_t{a.x} * One + One / 2 + (slope >> 1), slope, a.y, b.y});
  }
  return edges;
}

}  // namespace

std::vector<RowRun> PolygonFillRuns(const Pixel* points, int count, int width, int height) {
  std::vector<RowRun> runs;
  if (count < 3 || width <= 0 || height <= 0) return runs;
  const std::vector<Edge> edges = EdgesOf(points, count);
  if (edges.empty()) return runs;
  int first = height, last = -1;
  for (const Edge& e : edges) {
    first = std::min(first, std::max(e.top, 0));
    last = std::max(last, std::min(e.bottom - 1, height - 1));
  }
  std::vector<std::int64_t> crossings;
  for (int y = first; y <= last; ++y) {
    crossings.clear();
    for (const Edge& e : edges)
      if (e.top <= y && y < e.bottom) crossings.push_back(e.Column(y));
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      const auto x1 = static_cast<int>(std::clamp<std::int64_t>(crossings[i], 0, width));
      const auto x2 = static_cast<int>(std::clamp<std::int64_t>(crossings[i + 1], 0, width));
      if (x1 < x2) runs.push_back({y, x1, x2});
    }
  }
  return runs;
}

}  // namespace vorn
