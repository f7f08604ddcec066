#include "picture/diagram_picture.h"

#include "diagram/diagram_drawing.h"
#include "picture/picture_export.h"
#include "picture/raster_surface.h"

namespace vorn {

std::vector<std::uint8_t> DiagramPngBytes(const StepRecord& record, const DiagramLabels& labels) {
  const DiagramView view = WholeDiagram(record);
  RasterSurface surface(view.width, view.height);
  SurfaceCanvas canvas(surface);
  DrawDiagram(canvas, record, labels, view);
  return PngFileBytes(surface.Image());
}

}  // namespace vorn
