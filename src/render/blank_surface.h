// A surface that paints nothing. It keeps the font height, the one piece of
// painting state the SVG texts read, so a circuit can be written as SVG
// without a bitmap.
#pragma once

#include "render/surface.h"

namespace vorn {

class BlankSurface : public Surface {
 public:
  void SetPenColor(Rgb) override {}
  void SetPenStyle(PenStyle, int) override {}
  void SetPenMode(PenMode) override {}
  void SetBrush(Rgb, bool) override {}
  void SetFontColor(Rgb) override {}
  void SetFontHeight(int height) override { fontHeight_ = height; }
  int FontHeight() const override { return fontHeight_; }

  void MoveTo(int, int) override {}
  void LineTo(int, int) override {}
  void Polygon(const Pixel*, int) override {}
  void Ellipse(int, int, int, int) override {}
  void TextOut(int, int, std::string_view) override {}

  int Width() const override { return DrawingWidth; }
  int Height() const override { return DrawingHeight; }

 private:
  int fontHeight_ = 10;
};

}  // namespace vorn
