// The lesson sheet on paper: a QPainter on a paged device (a printer, the
// print preview, a PDF file), its transform already scaled to the sheet's
// pixels. The sheet's texts are in the application's font; the circuit and
// the diagram are drawn by a PainterSurface placed on the page.
#pragma once

#include <optional>

#include "picture/painter_surface.h"
#include "sheet/sheet_surface.h"

class QPagedPaintDevice;
class QPainter;

namespace vorn {

class PainterSheetSurface final : public SheetSurface {
 public:
  PainterSheetSurface(QPainter& painter, QPagedPaintDevice& device)
      : painter_(painter), device_(device) {}

  void NewPage() override;
  void StrokeRect(const SheetRect& rect, double width) override;
  void StrokeLine(SheetPoint from, SheetPoint to, double width) override;
  void Write(const SheetText& text) override;
  Surface& BeginDrawing(const DrawingPlacement& placement, int width, int height,
                        bool greys) override;
  void EndDrawing() override;
  SheetRect DrawnBounds(int width, int height, bool greys,
                        const std::function<void(Surface&)>& draw) override;

 private:
  QPainter& painter_;
  QPagedPaintDevice& device_;
  std::optional<PainterSurface> drawing_;
};

}  // namespace vorn
