#include "picture/grafcet_picture.h"

#include <algorithm>
#include <new>

#include "picture/png_encoder.h"
#include "picture/raster_surface.h"

namespace vorn {

std::optional<std::vector<std::uint8_t>> GrafcetPngBytes(const GrafcetPicture& picture) {
  if (!picture.chart) return std::nullopt;
  try {
    const GrafcetProblems none;
    const GrafcetLayout layout =
        LayOutGrafcet(*picture.chart, picture.problems ? *picture.problems : none);
    // An empty chart is one white pixel, a picture a file can hold.
    RasterSurface surface(std::max(1, layout.width), std::max(1, layout.height));
    if (!surface.Complete()) return std::nullopt;
    DrawGrafcet(surface, {0, 0}, picture, layout);
    if (!surface.Complete()) return std::nullopt;
    PngEncoder png(surface.Width(), surface.Height(), surface.Image());
    if (!png.AddRows(surface.Image(), surface.Height())) return std::nullopt;
    return png.Finish();
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

}  // namespace vorn
