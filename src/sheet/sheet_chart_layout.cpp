#include "sheet/sheet_chart_layout.h"

#include <algorithm>
#include <cmath>

#include "diagram/sheet_diagram_layout.h"

namespace vorn {

namespace {

constexpr double Gap = 10;
// The least scale the chart is shown at beside the circuit, and on a page
// of its own before it is cut into bands: its texts stay readable on paper.
constexpr double MinBesideScale = 0.8;
constexpr double MinPageScale = 0.75;
// The most of the room's width the chart takes beside the circuit.
constexpr double BesideShare = 0.4;
constexpr SheetFont HeadingFont{13, true};

SheetText Heading(const SheetRect& area, bool continued) {
  return {{area.x, area.y, area.width, SheetHeadingHeight},
          continued ? ChartContinuedText : ChartHeadingText,
          HeadingFont,
          SheetTextAlign::Top,
          false};
}

// The band from `top` to `bottom` of the chart's pixels at `scale`, its
// corner at `at` (under the heading).
DrawingPlacement Band(const GrafcetLayout& chart, int top, int bottom, double scale,
                      SheetPoint at) {
  return {{at.x, at.y, chart.width * scale, (bottom - top) * scale},
          at,
          scale,
          {0, static_cast<double>(top)}};
}

// Whether a cut at `y` passes through the box or a pen's width from it.
bool Straddles(const ChartBox& b, int y) {
  constexpr int Clearance = 3;
  return b.height > 0 && b.y - Clearance < y && y < b.Bottom() + Clearance;
}

// Whether a cut at `y` goes through nothing of the chart but links.
bool ClearAt(const GrafcetLayout& chart, int y) {
  for (std::size_t s = 1; s < chart.steps.size(); ++s) {
    const StepPlace& p = chart.steps[s];
    if (Straddles(p.square, y)) return false;
    for (int k = 0; k < p.actionCount; ++k) {
      const std::size_t i = static_cast<std::size_t>(k);
      if (Straddles(p.actions[i], y) || Straddles(p.actionProblems[i], y)) return false;
    }
  }
  for (std::size_t t = 1; t < chart.transitions.size(); ++t)
    if (Straddles(chart.transitions[t].hit, y)) return false;
  for (const ChartBox& b : chart.unknownNames)
    if (Straddles(b, y)) return false;
  return true;
}

}  // namespace

std::optional<ChartBeside> PlaceChartBeside(const GrafcetLayout& chart, const SheetRect& drawing) {
  if (chart.width <= 0 || chart.height <= 0) return std::nullopt;
  const double scale = std::min({1.0, (drawing.height - SheetHeadingHeight) / chart.height,
                                 drawing.width * BesideShare / chart.width});
  if (scale < MinBesideScale) return std::nullopt;
  const double width = chart.width * scale;
  const SheetRect area =
      SheetRect::Between({drawing.Right() - width, drawing.y}, drawing.BottomRight());
  ChartBeside out;
  out.chart.heading = Heading(area, false);
  out.chart.placement = Band(chart, 0, chart.height, scale, {area.x, area.y + SheetHeadingHeight});
  out.circuitArea = SheetRect::Between(drawing.TopLeft(), {area.x - Gap, drawing.Bottom()});
  return out;
}

std::vector<int> ChartBandTops(const GrafcetLayout& chart, int height) {
  std::vector<int> tops{0};
  height = std::max(1, height);
  while (chart.height - tops.back() > height) {
    const int top = tops.back();
    int cut = top + height;
    while (cut > top && !ClearAt(chart, cut)) --cut;
    tops.push_back(cut > top ? cut : top + height);
  }
  return tops;
}

std::vector<ChartOnSheet> PlaceChartOnPages(const GrafcetLayout& chart, const SheetRect& drawing) {
  std::vector<ChartOnSheet> pages;
  if (chart.width <= 0 || chart.height <= 0) return pages;
  const double room = drawing.height - SheetHeadingHeight;
  const double widthFit = drawing.width / chart.width;
  const double scale = std::min({1.0, widthFit, std::max(room / chart.height, MinPageScale)});
  const std::vector<int> tops = ChartBandTops(chart, static_cast<int>(std::floor(room / scale)));
  for (std::size_t k = 0; k < tops.size(); ++k) {
    const int bottom = k + 1 < tops.size() ? tops[k + 1] : chart.height;
    // Centred across the room, under its heading.
    const double left = drawing.x + (drawing.width - chart.width * scale) / 2;
    ChartOnSheet page;
    page.heading = Heading({left, drawing.y, drawing.Right() - left, SheetHeadingHeight}, k > 0);
    page.placement = Band(chart, tops[k], bottom, scale, {left, drawing.y + SheetHeadingHeight});
    pages.push_back(page);
  }
  return pages;
}

}  // namespace vorn
