// The circuit's GRAFCET on a lesson sheet: beside the circuit, on the right of
// the first page, when it fits there at nearly its own size without taking
// more than a good third of the room; else on pages of its own, as large as
// the page allows up to its own size, and cut between its rows into bands, a
// page each, when it is too tall to be read whole on one page.
#pragma once

#include <optional>
#include <vector>

#include "grafcet/chart_layout.h"
#include "sheet/sheet_geometry.h"
#include "sheet/sheet_surface.h"

namespace vorn {

// A band of the chart on a page: its heading, and where its picture goes.
struct ChartOnSheet {
  SheetText heading;
  DrawingPlacement placement;
};

// The chart beside the circuit in `drawing`, the room of a page: the chart's
// place and the room left to the circuit; nothing when it does not fit.
struct ChartBeside {
  ChartOnSheet chart;
  SheetRect circuitArea;
};
std::optional<ChartBeside> PlaceChartBeside(const GrafcetLayout& chart, const SheetRect& drawing);

// The chart on pages of its own whose room is `drawing`, a band a page.
std::vector<ChartOnSheet> PlaceChartOnPages(const GrafcetLayout& chart, const SheetRect& drawing);

// Where the chart is cut into bands no taller than `height` of its pixels:
// the top of each band, the first 0, each cut between the chart's rows where
// there is one (no step, action or transition is within a few pixels of it).
std::vector<int> ChartBandTops(const GrafcetLayout& chart, int height);

inline constexpr const char* ChartHeadingText = "GRAFCET";
inline constexpr const char* ChartContinuedText = "GRAFCET (suite)";

}  // namespace vorn
