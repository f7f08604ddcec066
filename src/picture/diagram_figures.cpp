#include "picture/diagram_figures.h"

#include <algorithm>

namespace vorn {

namespace {

// How far beyond its points a figure may paint: a pen's width, and a text's
// letters, which may reach out of their DiagramTextHeight-pixel box (an
// accent above a capital). Generous: a figure drawn where it paints nothing
// only costs its time.
constexpr int TextReach = 3 * DiagramTextHeight;

}  // namespace

void DiagramFigures::Add(Kind kind, std::span<const Pixel> points, std::string_view text,
                         Rgb colour, int width, bool dotted, int above, int below) {
  if (points.empty()) return;
  Figure f{kind, {points.begin(), points.end()}, std::string(text), colour, width, dotted};
  const auto [low, high] = std::minmax_element(
      points.begin(), points.end(), [](const Pixel& a, const Pixel& b) { return a.y < b.y; });
  f.top = low->y - above;
  f.bottom = high->y + below;
  figures_.push_back(std::move(f));
}

void DiagramFigures::Polyline(std::span<const Pixel> points, Rgb colour, int width, bool dotted,
                              std::string_view role) {
  const int pen = std::max(1, width);
  Add(Kind::Polyline, points, role, colour, width, dotted, pen, pen);
}

void DiagramFigures::FilledPolygon(std::span<const Pixel> points, Rgb colour) {
  Add(Kind::Polygon, points, {}, colour, 1, false, 1, 1);
}

void DiagramFigures::Text(int x, int y, std::string_view cp1252, Rgb colour) {
  const Pixel corner[] = {{x, y}};
  Add(Kind::Text, corner, cp1252, colour, 0, false, TextReach, DiagramTextHeight + TextReach);
}

void DiagramFigures::DrawRows(DiagramCanvas& canvas, int top, int rows) const {
  const int bottom = top + rows - 1;
  std::vector<Pixel> moved;
  for (const Figure& f : figures_) {
    if (f.bottom < top || f.top > bottom) continue;
    moved.assign(f.points.begin(), f.points.end());
    for (Pixel& p : moved) p.y -= top;
    switch (f.kind) {
      case Kind::Polyline:
        canvas.Polyline(moved, f.colour, f.width, f.dotted, f.text);
        break;
      case Kind::Polygon:
        canvas.FilledPolygon(moved, f.colour);
        break;
      case Kind::Text:
        canvas.Text(moved[0].x, moved[0].y, f.text, f.colour);
        break;
    }
  }
}

}  // namespace vorn
