// The lesson sheet as SVG pages, which the web page prints: one "<svg>"
// element a page, sized on paper to the page's room inside its margins and
// laid out in the sheet's pixels, its texts real text in the page's font
// (selectable, and found by a search of the printed file), its figures in
// vector form. Elements of several pages may share one document: their
// clipping paths are numbered across the pages.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "diagram/sheet_diagram_layout.h"
#include "sheet/sheet_surface.h"
#include "sheet/svg_drawing.h"
#include "sheet/text_measure.h"

namespace vorn {

class SvgSheetSurface final : public SheetSurface {
 public:
  // Pages of `room` sheet pixels, shown `paperMm` millimetres large, their
  // texts in `fontFamily` as `fonts` measures them.
  SvgSheetSurface(TextMeasure& fonts, SheetArea room, SheetArea paperMm, std::string fontFamily);

  // Each page drawn so far, a whole "<svg>" element, UTF-8.
  std::vector<std::string> Pages() const;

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
  // The measures of the page's font, each asked once: a sheet measures the
  // same texts again at each zoom it tries.
  class KeptMeasures final : public TextMeasure {
   public:
    explicit KeptMeasures(TextMeasure& fonts) : fonts_(fonts) {}
    TextMetrics Measure(std::string_view utf8, int pixels, bool bold) override;

   private:
    TextMeasure& fonts_;
    std::map<std::tuple<std::string, int, bool>, TextMetrics> kept_;
  };

  // The text as shown in `width` pixels: whole, or its middle given up for
  // an ellipsis.
  std::string Elided(const std::string& utf8, SheetFont font, double width);

  KeptMeasures fonts_;
  SheetArea room_;
  SheetArea paperMm_;
  std::string fontFamily_;
  std::vector<std::string> pages_;
  int clips_ = 0;
  std::optional<SvgDrawingSurface> drawing_;
};

}  // namespace vorn
