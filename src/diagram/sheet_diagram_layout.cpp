#include "diagram/sheet_diagram_layout.h"

#include <algorithm>
#include <cmath>

namespace vorn {

namespace {

constexpr int AxisRows(const DiagramTrackRows& rows) {
  return rows.height - rows.axisTop;
}

// The tracks one page shows: rows `from` to `to` of the drawing.
struct Band {
  int from;
  int to;
};

// As many whole tracks on each page as `pageRows` hold under the top margin
// and over the step axis, and at least one.
std::vector<Band> Bands(const DiagramTrackRows& rows, double pageRows) {
  const double room = pageRows - DiagramTopMargin - AxisRows(rows);
  const std::vector<int>& tops = rows.trackTops;
  std::vector<Band> bands;
  std::size_t first = 0;
  while (first < tops.size()) {
    std::size_t end = first + 1;  // past the band's last track
    const auto bottom = [&](std::size_t k) { return k < tops.size() ? tops[k] : rows.axisTop; };
    while (end < tops.size() && bottom(end + 1) - tops[first] <= room) ++end;
    bands.push_back({tops[first], bottom(end)});
    first = end;
  }
  if (bands.empty()) bands.push_back({DiagramTopMargin, rows.axisTop});
  return bands;
}

// A step number's width at most: a digit is at most 8 pixels wide in the
// diagram's font.
int NumberWidth(int step) {
  return 8 * static_cast<int>(std::to_string(std::max(0, step)).size());
}

std::string WithThousands(int n) {
  const std::string digits = std::to_string(n);
  std::string out;
  for (std::size_t k = 0; k < digits.size(); ++k) {
    if (k > 0 && (digits.size() - k) % 3 == 0 && digits[k - 1] != '-') out += '\xA0';
    out += digits[k];
  }
  return out;
}

// The whole run, every step, the plot as wide as the room (within the step
// widths the window takes) and as large as the room allows: how the sheet
// lays out a run whose letters stay readable so.
SheetDiagramLayout Whole(int steps, const DiagramTrackRows& rows, DiagramPlace place,
                         SheetArea area) {
  SheetDiagramLayout layout;
  layout.place = place;
  layout.plotTop = SheetHeadingHeight;
  const double height = area.height - SheetHeadingHeight;
  layout.view.stepWidth = FittingStepWidth(steps, static_cast<int>(area.width));
  layout.view.width = DiagramWidth(steps, layout.view.stepWidth);
  layout.view.height = rows.height;
  layout.scale = std::min(DiagramMaxSheetScale,
                          std::min(area.width / layout.view.width, height / layout.view.height));
  layout.pages.push_back({{{0, rows.height, 0, 1}}, rows.height, {}});
  return layout;
}

// The steps the plot shows at `scale` in `width` sheet pixels: the last ones
// that fit at the narrowest step, or all of them spread over the width, the
// numbers along the bottom kept apart and the last one inside. True when
// some of the run's steps are left out.
bool ChooseSteps(int steps, double width, double scale, DiagramView& view) {
  const int last = std::max(0, steps - 1);
  const int tail = std::max(0, NumberWidth(last) - 3 - DiagramTopMargin);
  const double across = width / scale - DiagramWidth(1, 0) - tail;
  const int fit = std::max(1, static_cast<int>(across / DiagramMinStepWidth) + 1);
  const bool cut = steps > fit;
  if (cut) {
    view.firstStep = steps - fit;
    view.stepWidth = DiagramMinStepWidth;
  } else {
    view.firstStep = 0;
    view.stepWidth =
        std::max(DiagramMinStepWidth, static_cast<int>(across / std::max(1, steps - 1)));
  }
  view.width = DiagramWidth(steps - view.firstStep, view.stepWidth) + tail;
  view.numberSpacing = std::max(view.numberSpacing, NumberWidth(last) + 6);
  return cut;
}

}  // namespace

SheetDiagramLayout LayOutSheetDiagram(int steps, const DiagramTrackRows& rows, DiagramPlace wanted,
                                      SheetArea beside, SheetArea ownPage) {
  SheetArea area = wanted == DiagramPlace::BesideCircuit ? beside : ownPage;
  const SheetDiagramLayout whole = Whole(steps, rows, wanted, area);
  if (whole.scale >= DiagramMinReadableScale) return whole;

  SheetDiagramLayout layout;
  layout.place = wanted;
  const double scale = DiagramMinReadableScale;
  layout.scale = scale;
  // The heading, with the caption under it when the sheet leaves out steps
  // or spreads the tracks over pages.
  const auto bandsIn = [&](SheetArea room, bool captioned) {
    return Bands(rows,
                 (room.height - SheetHeadingHeight - (captioned ? SheetCaptionHeight : 0)) / scale);
  };
  bool captioned = ChooseSteps(steps, area.width, scale, layout.view);
  std::vector<Band> bands = bandsIn(area, captioned);
  if (bands.size() > 1 && wanted == DiagramPlace::BesideCircuit) {
    layout.place = DiagramPlace::OwnPage;
    area = ownPage;
    captioned = ChooseSteps(steps, area.width, scale, layout.view);
    bands = bandsIn(area, captioned);
  }
  if (bands.size() > 1 && !captioned) {
    captioned = true;
    bands = bandsIn(area, captioned);
  }
  const std::string shownSteps =
      layout.view.firstStep > 0 ? StepRangeCaption(layout.view.firstStep, steps - 1) : "";
  layout.plotTop = SheetHeadingHeight + (captioned ? SheetCaptionHeight : 0);
  layout.view.height = rows.height;

  // Down: a single page's tracks stretched to fill it, up to the largest
  // size; several pages' as drawn.
  double stretch = 1;
  const int trackRows = rows.axisTop - DiagramTopMargin;
  if (bands.size() == 1 && trackRows > 0) {
    const double room = (area.height - layout.plotTop) / scale - DiagramTopMargin - AxisRows(rows);
    stretch = std::clamp(room / trackRows, 1.0, DiagramMaxSheetScale / scale);
  }
  const int count = static_cast<int>(bands.size());
  for (int k = 0; k < count; ++k) {
    const Band& band = bands[static_cast<std::size_t>(k)];
    // Whole rows, the band's last where the axis begins.
    const int placed = static_cast<int>(std::floor((band.to - band.from) * stretch));
    SheetDiagramPage page;
    page.rows = {{band.from, band.to, DiagramTopMargin,
                  band.to > band.from ? static_cast<double>(placed) / (band.to - band.from) : 1},
                 {rows.axisTop, rows.height, DiagramTopMargin + placed, 1}};
    page.height = DiagramTopMargin + placed + AxisRows(rows);
    page.caption = shownSteps;
    if (count > 1) {
      if (!page.caption.empty()) page.caption += ", ";
      page.caption += "partie " + std::to_string(k + 1) + " sur " + std::to_string(count);
    }
    layout.pages.push_back(std::move(page));
  }
  return layout;
}

std::string StepRangeCaption(int first, int last) {
  return "pas " + WithThousands(first) + " \xE0 " + WithThousands(last);
}

}  // namespace vorn
