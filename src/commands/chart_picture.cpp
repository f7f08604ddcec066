#include "commands/chart_picture.h"

#include <optional>

#include "grafcet/chart_drawing.h"
#include "render/primitives.h"

namespace vorn {

void DrawChartPicture(Surface& surface, const Circuit& c, const ChartView& view, bool running,
                      const ChartHit& selection) {
  const GrafcetPicture picture{&c.grafcet, &view.problems, running ? &c.grafcet.run : nullptr};
  DrawGrafcet(surface, {0, 0}, picture, view.layout);
  if (const std::optional<ChartBox> box = SelectionBox(view.layout, selection)) {
    surface.SetPenColor(Blue);
    surface.MoveTo(box->x, box->y);
    surface.LineTo(box->Right() - 1, box->y);
    surface.LineTo(box->Right() - 1, box->Bottom() - 1);
    surface.LineTo(box->x, box->Bottom() - 1);
    surface.LineTo(box->x, box->y);
  }
}

}  // namespace vorn
