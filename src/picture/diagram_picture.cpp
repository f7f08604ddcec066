#include "picture/diagram_picture.h"

#include <algorithm>
#include <new>

#include "picture/diagram_figures.h"
#include "picture/png_encoder.h"
#include "picture/raster_surface.h"

namespace vorn {

namespace {

// The pixels of one band: 16 MB, whatever the length of the run.
constexpr int BandPixels = 1 << 22;

}  // namespace

bool PaintDiagramBands(const StepRecord& record, const DiagramLabels& labels,
                       const DiagramView& view, int bandRows, const DiagramBandTaker& take) {
  // The diagram is drawn once, and each band painted from the figures that
  // reach it: drawing the whole diagram again for every band would cost the
  // steps times the bands.
  DiagramFigures figures;
  DrawDiagram(figures, record, labels, view);
  // One bitmap serves every band. A figure's pixels on it do not depend on
  // how much of the figure lies off it, so each band holds the very rows the
  // whole picture would.
  RasterSurface band(view.width, std::clamp(bandRows, 1, std::max(1, view.height)));
  for (int top = 0; top < view.height; top += band.Height()) {
    if (!band.Complete()) return false;
    if (top > 0) band.Image().fill(Qt::white);
    SurfaceCanvas canvas(band);
    figures.DrawRows(canvas, top, band.Height());
    if (!band.Complete() || !take(band.Image(), std::min(band.Height(), view.height - top)))
      return false;
  }
  return true;
}

std::optional<std::vector<std::uint8_t>> DiagramPngBytes(const StepRecord& record,
                                                         const DiagramLabels& labels) {
  try {
    const DiagramView view = WholeDiagram(record);
    std::optional<PngEncoder> png;
    const bool painted =
        PaintDiagramBands(record, labels, view, BandPixels / std::max(1, view.width),
                          [&](const QImage& band, int rows) {
                            if (!png) png.emplace(view.width, view.height, band);
                            return png->AddRows(band, rows);
                          });
    if (!painted || !png) return std::nullopt;
    return png->Finish();
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

}  // namespace vorn
