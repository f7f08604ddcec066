// The drawing bitmap painted the plain way, kept as the reference the tests
// hold the bitmap's quick painting to: every figure is worked out pixel by
// pixel (a line as the list of its steps, a fill as the list of its pixels)
// and each pixel is written through a lookup of its own. It follows the same
// pixel rules as RasterSurface (picture/raster_surface.h) and must paint the
// very same bytes.
#pragma once

#include <QFont>
#include <QImage>
#include <map>
#include <vector>

#include "picture/raster_surface.h"
#include "render/surface.h"

namespace vorn::test {

class ReferenceRasterSurface : public Surface {
 public:
  // A white bitmap with a black solid pen in copy mode, a solid white brush and
  // the default font height.
  explicit ReferenceRasterSurface(int width = DrawingWidth, int height = DrawingHeight);

  QImage& Image() { return image_; }
  const QImage& Image() const { return image_; }

  void SetPenColor(Rgb colour) override { penColour_ = colour; }
  void SetPenStyle(PenStyle style, int width) override;
  void SetPenMode(PenMode mode) override { penMode_ = mode; }
  void SetBrush(Rgb colour, bool solid) override;
  void SetFontColor(Rgb colour) override { fontColour_ = colour; }
  void SetFontHeight(int height) override { fontHeight_ = height; }
  int FontHeight() const override { return fontHeight_; }

  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Polygon(const Pixel* points, int count) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void TextOut(int x, int y, std::string_view cp1252) override;

  int Width() const override { return image_.width(); }
  int Height() const override { return image_.height(); }

 private:
  // What a figure covers, in the order its pixels are painted.
  struct Coverage {
    std::vector<Pixel> fill;     // painted with the brush
    std::vector<Pixel> outline;  // painted with the pen, over the fill
  };

  void Paint(const Coverage& figure);
  // The pixels a solid brush fills inside the polygon, clipped to the bitmap.
  void Fill(const Pixel* points, int count, std::vector<Pixel>& fill);
  // The font of the current font height. Fitting a font to a cell height
  // takes a font look-up per pixel size tried, so each result is kept.
  QFont TextFont();

  QImage image_;
  Rgb penColour_ = 0x000000;
  PenStyle penStyle_ = PenStyle::Solid;
  int penWidth_ = 1;
  PenMode penMode_ = PenMode::Copy;
  Rgb brushColour_ = 0xFFFFFF;
  bool brushSolid_ = true;
  Rgb fontColour_ = 0x000000;
  int fontHeight_ = -11;  // the 8-point default font of a new drawing surface
  Pixel current_{0, 0};

  // The pixel size that fits each cell height asked for so far, found with
  // the application's font fittedFor_.
  std::map<int, int> fittedSizes_;
  QFont fittedFor_;
};

}  // namespace vorn::test
