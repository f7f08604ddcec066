// The drawing bitmap in plain memory, for a platform without Qt: the same
// pixels as the desktop's bitmap, by the same pixel rules:
// - a line covers the pixels from its start up to, not including, its end, so a
//   zero-length line paints nothing and the segments of a polyline meet without
//   overlapping;
// - pen widths 0 and 1 paint one pixel per step; width 2 paints the pixel and its
//   neighbour below (lines closer to horizontal) or to the right (lines closer to
//   vertical), like a two-pixel pen; dotted (3 on, 3 off) and dash-dot (9 on,
//   6 off, 3 on, 6 off) patterns apply to thin pens and restart with every line,
//   the gaps leave the picture untouched; a two-pixel pen is always solid;
// - in invert mode every pixel a figure covers (outline and fill together) is
//   inverted exactly once, so drawing the same figure twice restores the picture;
//   texts are always painted in copy mode;
// - whatever falls outside the bitmap is clipped.
// Lines and polygons paint exactly the desktop's pixels; an ellipse comes from
// a rasteriser of its own (bitmap/ellipse_pixels.h), within a pixel of the
// desktop's; the letters of a text come from the platform's font through a
// TextPainter. Colours are Windows RGB values 0x00BBGGRR; texts are
// Windows-1252 bytes.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bitmap/ellipse_pixels.h"
#include "bitmap/figure_pixels.h"
#include "bitmap/pixel_grid.h"
#include "bitmap/text_painter.h"
#include "render/surface.h"

namespace vorn {

class BitmapSurface : public Surface {
 public:
  // White, black solid pen, copy mode, solid white brush, font height -11.
  // `text` may be null: texts are then left out.
  explicit BitmapSurface(int width = DrawingWidth, int height = DrawingHeight,
                         TextPainter* text = nullptr);

  // Row-major width*height pixels, 0xFFRRGGBB.
  const std::uint32_t* Pixels() const { return pixels_.get(); }
  // Every pixel white again; the pens, the brush and the font stay.
  void Clear();
  // Grows with every change of the pixels, so a page repaints only when it changed.
  std::uint64_t Generation() const { return generation_; }

  void SetPenColor(Rgb colour) override { penColour_ = colour; }
  void SetPenStyle(PenStyle style, int width) override;
  void SetPenMode(PenMode mode) override { penMode_ = mode; }
  void SetBrush(Rgb colour, bool solid) override;
  void SetFontColor(Rgb colour) override { fontColour_ = colour; }
  void SetFontHeight(int height) override { fontHeight_ = height; }
  int FontHeight() const override { return fontHeight_; }

  void MoveTo(int x, int y) override { current_ = {x, y}; }
  void LineTo(int x, int y) override;
  void Polygon(const Pixel* points, int count) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void TextOut(int x, int y, std::string_view cp1252) override;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  bool RepeatsChangeNothing() const override { return penMode_ == PenMode::Copy; }

 private:
  // What an ellipse covers, kept for the ellipses drawn again and again (every
  // redraw draws every supply at the same place).
  struct EllipseKey {
    int left, top, width, height;
    bool wide;
    PenStyle style;
    bool filled;
    auto operator<=>(const EllipseKey&) const = default;
  };
  static constexpr std::size_t MaxKeptEllipses = 1024;
  static constexpr std::size_t MaxKeptEllipsePixels = 4096;

  // The platform's layout of each text (UTF-8) at each pixel size, kept as
  // every redraw draws the same texts again.
  using TextKey = std::pair<std::string, int>;
  static constexpr std::size_t MaxKeptTexts = 512;

  // The pixels, for one figure; the picture counts as changed from here on.
  PixelGrid Grid() {
    ++generation_;
    return {pixels_.get(), width_, width_, height_};
  }
  std::uint32_t Colour(Rgb colour) const;
  // The pixel size of the font of the current font height.
  int TextPixelSize();
  const TextLayout& LayoutOf(const std::string& utf8, int pixelSize);

  int width_;
  int height_;
  std::unique_ptr<std::uint32_t[]> pixels_;
  std::uint64_t generation_ = 0;
  TextPainter* text_;

  Rgb penColour_ = 0x000000;
  PenStyle penStyle_ = PenStyle::Solid;
  int penWidth_ = 1;
  PenMode penMode_ = PenMode::Copy;
  Rgb brushColour_ = 0xFFFFFF;
  bool brushSolid_ = true;
  Rgb fontColour_ = 0x000000;
  int fontHeight_ = -11;  // the 8-point default font of a new drawing surface
  Pixel current_{0, 0};

  std::map<EllipseKey, FigurePixels> ellipses_;
  std::map<int, int> fittedSizes_;  // the pixel size that fits each cell height
  std::map<TextKey, TextLayout> texts_;
};

}  // namespace vorn
