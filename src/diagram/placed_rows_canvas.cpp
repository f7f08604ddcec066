#include "diagram/placed_rows_canvas.h"

#include <algorithm>
#include <cmath>

namespace vorn {

namespace {

int Rounded(double v) {
  return static_cast<int>(std::lround(v));
}

double RowAt(const PlacedRows& r, double row) {
  return r.at + (row - r.from) * r.stretch;
}

Pixel Placed(const PlacedRows& r, double x, double y) {
  return {Rounded(x), Rounded(RowAt(r, y))};
}

// The part of the segment from p to q whose rows lie within r, as fractions
// of its length; false when none does, or only one point of a segment that
// has length, which would draw a dot.
bool Within(const PlacedRows& r, Pixel p, Pixel q, double& low, double& high) {
  if (p.y == q.y) {
    low = 0;
    high = 1;
    return p.y >= r.from && p.y <= r.to;
  }
  const double dy = q.y - p.y;
  const double a = (r.from - p.y) / dy, b = (r.to - p.y) / dy;
  low = std::max(0.0, std::min(a, b));
  high = std::min(1.0, std::max(a, b));
  return low < high;
}

}  // namespace

void PlacedRowsCanvas::Polyline(std::span<const Pixel> points, Rgb colour, int width, bool dotted,
                                std::string_view role) {
  if (points.empty()) return;
  std::vector<Pixel> piece;
  const auto flush = [&] {
    if (!piece.empty()) target_.Polyline(piece, colour, width, dotted, role);
    piece.clear();
  };
  for (const PlacedRows& r : ranges_) {
    if (points.size() == 1) {
      if (points[0].y >= r.from && points[0].y <= r.to)
        piece.push_back(Placed(r, points[0].x, points[0].y));
      flush();
      continue;
    }
    for (std::size_t i = 1; i < points.size(); ++i) {
      const Pixel p = points[i - 1], q = points[i];
      double low = 0, high = 0;
      if (!Within(r, p, q, low, high)) {
        flush();
        continue;
      }
      const auto at = [&](double t) {
        return Placed(r, p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t);
      };
      // A piece goes on while each segment starts where the last one ended.
      if (piece.empty() || low > 0) {
        flush();
        piece.push_back(at(low));
      }
      piece.push_back(at(high));
      if (high < 1) flush();
    }
    flush();
  }
}

void PlacedRowsCanvas::FilledPolygon(std::span<const Pixel> points, Rgb colour) {
  if (points.empty()) return;
  const auto [low, high] = std::minmax_element(
      points.begin(), points.end(), [](const Pixel& a, const Pixel& b) { return a.y < b.y; });
  const double middle = (low->y + high->y) / 2.0;
  for (const PlacedRows& r : ranges_) {
    if (middle < r.from || middle > r.to) continue;
    std::vector<Pixel> placed;
    for (const Pixel& p : points) placed.push_back(Placed(r, p.x, p.y));
    target_.FilledPolygon(placed, colour);
    return;
  }
}

void PlacedRowsCanvas::Text(int x, int y, std::string_view cp1252, Rgb colour) {
  const double half = DiagramTextHeight / 2.0;
  const double middle = y + half;
  for (const PlacedRows& r : ranges_) {
    if (middle < r.from || middle >= r.to) continue;
    target_.Text(x, Rounded(RowAt(r, middle) - half), cp1252, colour);
    return;
  }
}

}  // namespace vorn
