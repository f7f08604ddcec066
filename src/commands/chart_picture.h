// The picture of the GRAFCET that its window and its panel show: the chart
// as ViewOfChart lays it out, with its red problems, the tokens of the
// active steps during a run, and the blue frame of the editor's selection.
#pragma once

#include "commands/grafcet_commands.h"
#include "render/surface.h"

namespace vorn {

// Draws on `surface`, white and at least the layout's size, its corner at (0, 0).
void DrawChartPicture(Surface& surface, const Circuit& c, const ChartView& view, bool running,
                      const ChartHit& selection);

}  // namespace vorn
