// What a lesson sheet is drawn on: paper through the desktop's painter (the
// printers, their preview, the PDF file) or the SVG pages the web page
// prints. The sheet's own figures (its frame, its title block, its headings)
// come in the sheet's pixels; the circuit and the phase diagram are drawings
// of their own, drawn on a Surface that the sheet surface places on the page.
// Texts are UTF-8 here, in the platform's own font: the desktop's
// application font, the page's font.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "render/surface.h"
#include "sheet/sheet_geometry.h"

namespace vorn {

struct SheetFont {
  int pixels = 13;
  bool bold = false;
  bool operator==(const SheetFont&) const = default;
};

enum class SheetTextAlign : std::uint8_t { Top, Middle };

// A line of text left-aligned in its box, on the box's top or in its middle,
// in black. With `elide`, a text wider than its box loses letters from its
// middle for an ellipsis, so that both its ends show; without, it runs on.
struct SheetText {
  SheetRect box;
  std::string utf8;
  SheetFont font;
  SheetTextAlign align = SheetTextAlign::Top;
  bool elide = false;
  bool operator==(const SheetText&) const = default;
};

// Where a drawing goes on the sheet: its point `from` at the sheet's point
// `to`, `scale` sheet pixels to one of its own, and only what falls inside
// `clip`, a rectangle of the sheet, shows.
struct DrawingPlacement {
  SheetRect clip;
  SheetPoint to;
  double scale = 1;
  SheetPoint from;
  bool operator==(const DrawingPlacement&) const = default;
};

class SheetSurface {
 public:
  virtual ~SheetSurface() = default;

  // Ends the page drawn so far; what follows goes on a new one.
  virtual void NewPage() = 0;
  // A black outline, `width` sheet pixels wide.
  virtual void StrokeRect(const SheetRect& rect, double width) = 0;
  virtual void StrokeLine(SheetPoint from, SheetPoint to, double width) = 0;
  virtual void Write(const SheetText& text) = 0;

  // The surface the drawing of `width` x `height` pixels is drawn on, placed
  // so, until EndDrawing; with `greys`, every colour as the grey of its
  // lightness.
  virtual Surface& BeginDrawing(const DrawingPlacement& placement, int width, int height,
                                bool greys) = 0;
  virtual void EndDrawing() = 0;

  // The bounds of what `draw` draws on a surface of `width` x `height`
  // pixels, in those pixels and the platform's fonts; empty when it draws
  // nothing. Nothing goes on the page.
  virtual SheetRect DrawnBounds(int width, int height, bool greys,
                                const std::function<void(Surface&)>& draw) = 0;
};

}  // namespace vorn
