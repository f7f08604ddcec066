// The chart drawn in the standard form (chart_layout.h lays it out): black
// lines and texts; a receptivity or an action that does not parse in red with
// its message beneath, and the names that match no part listed in red under
// the chart; during a run, a dot (the token) in the square of each active
// step.
#pragma once

#include <string>

#include "grafcet/chart_canvas.h"
#include "grafcet/chart_layout.h"
#include "grafcet/chart_problems.h"
#include "model/grafcet.h"

namespace vorn {

// What a drawing of the chart shows.
struct GrafcetPicture {
  const Grafcet* chart = nullptr;
  const GrafcetProblems* problems = nullptr;  // null for none
  const GrafcetRunState* run = nullptr;       // null outside a run: no token
};

// Draws `layout`, made by LayOutGrafcet from the picture's chart and problems.
void DrawGrafcet(ChartCanvas& canvas, const GrafcetPicture& picture, const GrafcetLayout& layout);
// The same on a surface, the chart's corner at `origin`; the caller paints
// the background white.
void DrawGrafcet(Surface& surface, Pixel origin, const GrafcetPicture& picture,
                 const GrafcetLayout& layout);

// The whole chart as an SVG document, UTF-8.
std::string GrafcetSvgBytes(const GrafcetPicture& picture);

}  // namespace vorn
