#include "diagram/diagram_bands.h"

#include <algorithm>

namespace vorn {

namespace {

// Passes on what may reach rows 0 .. height - 1 of the band. A figure's pen
// reaches a few pixels beyond its points, a text's box and letters a text's
// height beyond its corner; whole figures go or stay, so that dotted lines
// keep their pattern.
class BandCanvas final : public DiagramCanvas {
 public:
  BandCanvas(DiagramCanvas& canvas, int height) : canvas_(canvas), height_(height) {}

  void Polyline(std::span<const Pixel> points, Rgb colour, int width, bool dotted,
                std::string_view role) override {
    if (Reaches(points, width + 1)) canvas_.Polyline(points, colour, width, dotted, role);
  }
  void FilledPolygon(std::span<const Pixel> points, Rgb colour) override {
    if (Reaches(points, 2)) canvas_.FilledPolygon(points, colour);
  }
  void Text(int x, int y, std::string_view cp1252, Rgb colour) override {
    if (y + 2 * DiagramTextHeight > 0 && y < height_ + DiagramTextHeight)
      canvas_.Text(x, y, cp1252, colour);
  }

 private:
  bool Reaches(std::span<const Pixel> points, int reach) const {
    return std::any_of(points.begin(), points.end(),
                       [&](const Pixel& p) { return p.y + reach >= 0; }) &&
           std::any_of(points.begin(), points.end(),
                       [&](const Pixel& p) { return p.y - reach < height_; });
  }

  DiagramCanvas& canvas_;
  int height_;
};

}  // namespace

std::vector<DiagramView> DiagramBands(const DiagramView& whole, int maxRows,
                                      std::size_t maxPixels) {
  const std::size_t width = static_cast<std::size_t>(std::max(1, whole.width));
  const int rows = std::clamp(
      static_cast<int>(std::min<std::size_t>(maxPixels / width, static_cast<std::size_t>(maxRows))),
      1, std::max(1, maxRows));
  std::vector<DiagramView> bands;
  for (int top = 0; top < whole.height; top += rows) {
    DiagramView band = whole;
    band.top = whole.top + top;
    band.height = std::min(rows, whole.height - top);
    bands.push_back(band);
  }
  return bands;
}

void DrawDiagramBand(DiagramCanvas& canvas, const StepRecord& record, const DiagramLabels& labels,
                     const DiagramView& band) {
  BandCanvas inBand(canvas, band.height);
  DrawDiagram(inBand, record, labels, band);
}

}  // namespace vorn
