// A surface for tests: it keeps the painting state like a real surface, paints
// nothing, and records every call. Each drawn figure is also listed with the
// pen, brush and font in force when it was drawn, so a test can assert the
// geometry and the colours of what a drawer produced.
#pragma once

#include <string>
#include <vector>

#include "render/surface.h"

namespace vorn::test {

struct PenState {
  Rgb colour = 0;
  PenStyle style = PenStyle::Solid;
  int width = 1;
  PenMode mode = PenMode::Copy;
};

struct BrushState {
  Rgb colour = 0xFFFFFF;
  bool solid = true;
};

struct DrawnLine {
  Pixel from;
  Pixel to;
  PenState pen;
};

struct DrawnPolygon {
  std::vector<Pixel> points;
  PenState pen;
  BrushState brush;
};

struct DrawnEllipse {
  int x1, y1, x2, y2;
  PenState pen;
  BrushState brush;
};

struct DrawnText {
  int x, y;
  std::string text;  // Windows-1252 bytes
  Rgb colour;
  int height;
};

class RecordingSurface : public Surface {
 public:
  explicit RecordingSurface(int width = DrawingWidth, int height = DrawingHeight)
      : width_(width), height_(height) {}

  // Every call in order, as one readable line each, for example
  // "PenColor ff", "PenStyle 3 0", "PenMode 3", "Brush ff solid",
  // "FontColor 800080", "FontHeight 13", "MoveTo 1 2", "LineTo 3 4",
  // "Polygon 0 2, 2 2, 2 0, 0 0", "Ellipse 25 35 35 45", "TextOut 5 6 P1".
  std::vector<std::string> calls;
  std::vector<DrawnLine> lines;
  std::vector<DrawnPolygon> polygons;
  std::vector<DrawnEllipse> ellipses;
  std::vector<DrawnText> texts;

  // The current state.
  PenState pen;
  BrushState brush;
  Rgb fontColour = 0;
  int fontHeight = -11;
  Pixel current{0, 0};

  // Forgets what was drawn, keeps the current state.
  void Clear();

  void SetPenColor(Rgb colour) override;
  void SetPenStyle(PenStyle style, int width) override;
  void SetPenMode(PenMode mode) override;
  void SetBrush(Rgb colour, bool solid) override;
  void SetFontColor(Rgb colour) override;
  void SetFontHeight(int height) override;
  int FontHeight() const override { return fontHeight; }

  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Polygon(const Pixel* points, int count) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void TextOut(int x, int y, std::string_view cp1252) override;

  int Width() const override { return width_; }
  int Height() const override { return height_; }

 private:
  int width_;
  int height_;
};

}  // namespace vorn::test
