// A canvas that puts chosen rows of a diagram where a page wants them: each
// range of rows is cut out of the drawing, moved, and may be stretched down,
// so that a page shows some of the tracks above the step axis, or the tracks
// taller than drawn to fill the page, while the texts keep their size and
// the figures their pens. What reaches none of the ranges is left out, so a
// page holds only what it shows.
#pragma once

#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "diagram/diagram_canvas.h"

namespace vorn {

// Rows `from` to `to` (both included) of the drawing, drawn from row `at` of
// the target on, each `stretch` rows high.
struct PlacedRows {
  int from = 0;
  int to = 0;
  int at = 0;
  double stretch = 1;
  bool operator==(const PlacedRows&) const = default;
};

class PlacedRowsCanvas final : public DiagramCanvas {
 public:
  PlacedRowsCanvas(DiagramCanvas& target, std::vector<PlacedRows> ranges)
      : target_(target), ranges_(std::move(ranges)) {}

  // The part of the line within each range, in one piece or more.
  void Polyline(std::span<const Pixel> points, Rgb colour, int width, bool dotted,
                std::string_view role) override;
  // Drawn whole in the range that holds the middle of its height.
  void FilledPolygon(std::span<const Pixel> points, Rgb colour) override;
  // Drawn in the range that holds the middle of its line, at its size, its
  // middle where that row goes.
  void Text(int x, int y, std::string_view cp1252, Rgb colour) override;

 private:
  DiagramCanvas& target_;
  std::vector<PlacedRows> ranges_;
};

}  // namespace vorn
