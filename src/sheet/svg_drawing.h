// A drawing (the circuit, a part of the phase diagram) as the SVG elements of
// a sheet's page, figure by figure as the desktop's painter draws it on
// paper: lines, polygons and ellipses stay figures with their pens, dashes
// and fills, texts stay text (selectable in the page) over the box a solid
// brush fills behind them. Strokes run through the middle of the pixels the
// bitmap paints, and a pen of width w is w pixels wide; inverting draws as
// copying. It also keeps the bounds of what it drew, measured in the page's
// font, so that a drawing can be measured before it is placed; without an
// output it only measures.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "render/surface.h"
#include "sheet/sheet_geometry.h"
#include "sheet/text_measure.h"

namespace vorn {

class SvgDrawingSurface final : public Surface {
 public:
  // A plane of width x height pixels; the elements are appended to `out`
  // when it is not null. With `greys`, every colour is drawn as the grey of
  // its lightness.
  SvgDrawingSurface(TextMeasure& fonts, int width, int height, bool greys, std::string* out);

  // The bounds of every figure drawn so far; empty when nothing was drawn.
  SheetRect DrawnBounds() const { return bounds_; }

  void SetPenColor(Rgb colour) override { penColour_ = colour; }
  void SetPenStyle(PenStyle style, int width) override;
  void SetPenMode(PenMode) override {}
  void SetBrush(Rgb colour, bool solid) override;
  void SetFontColor(Rgb colour) override { fontColour_ = colour; }
  void SetFontHeight(int height) override { fontHeight_ = height; }
  int FontHeight() const override { return fontHeight_; }

  void MoveTo(int x, int y) override {
    current_ = {static_cast<double>(x), static_cast<double>(y)};
  }
  void LineTo(int x, int y) override;
  void Polygon(const Pixel* points, int count) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void TextOut(int x, int y, std::string_view cp1252) override;

  void Line(float x1, float y1, float x2, float y2, float zoom) override;
  void EllipseInBox(float x1, float y1, float x2, float y2) override;
  void Text(std::int16_t x, std::int16_t y, float zoom, std::string_view cp1252) override;

  int Width() const override { return width_; }
  int Height() const override { return height_; }

 private:
  Rgb Shown(Rgb colour) const;
  // Both ends are pixel corners; the stroke goes through the pixels' middles.
  void Stroke(SheetPoint from, SheetPoint to);
  void EllipseAt(double x1, double y1, double x2, double y2);
  void Write(SheetPoint corner, std::string_view cp1252);
  void Include(const SheetRect& figure);
  // The pixel size of the font for the font height asked for, as the
  // drawing bitmap chooses it.
  int TextPixels();

  TextMeasure& fonts_;
  int width_;
  int height_;
  bool greys_;
  std::string* out_;
  Rgb penColour_ = 0x000000;
  PenStyle penStyle_ = PenStyle::Solid;
  int penWidth_ = 1;
  Rgb brushColour_ = 0xFFFFFF;
  bool brushSolid_ = true;
  Rgb fontColour_ = 0x000000;
  int fontHeight_ = -11;
  SheetPoint current_;
  SheetRect bounds_;
  bool drawn_ = false;
  std::map<int, int> fittedSizes_;
};

}  // namespace vorn
