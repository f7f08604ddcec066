// A surface that draws in vector form with a QPainter, for paper and PDF:
// lines, polygons and ellipses stay figures, texts stay text. Positions are
// pixels of the drawing, which the painter's transform puts on the page; the
// figures of the drawing primitives keep their unrounded positions. Strokes
// run through the middle of the pixels the bitmap paints, and a pen of width
// w is w pixels wide. Inverting draws as copying: paper has nothing to invert.
// It also keeps the bounds of what it drew, so that a drawing can be measured
// before it is placed; without a painter it only measures.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>

#include "picture/drawing_font.h"
#include "render/surface.h"

class QPainter;

namespace vorn {

class PainterSurface final : public Surface {
 public:
  // A plane of width x height pixels (what the drawing takes for its own
  // size). With `greys`, every colour is drawn as the grey of its lightness.
  PainterSurface(QPainter* painter, int width, int height, bool greys);

  // The bounds of every figure drawn so far, in the drawing's pixels; empty
  // when nothing was drawn.
  QRectF DrawnBounds() const { return bounds_; }

  void SetPenColor(Rgb colour) override { penColour_ = colour; }
  void SetPenStyle(PenStyle style, int width) override;
  void SetPenMode(PenMode) override {}
  void SetBrush(Rgb colour, bool solid) override;
  void SetFontColor(Rgb colour) override { fontColour_ = colour; }
  void SetFontHeight(int height) override { fontHeight_ = height; }
  int FontHeight() const override { return fontHeight_; }

  void MoveTo(int x, int y) override { current_ = QPointF(x, y); }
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
  QColor Colour(Rgb colour) const;
  // Both ends are pixel corners; the stroke goes through the pixels' middles.
  void Stroke(QPointF from, QPointF to);
  void EllipseAt(QRectF box);
  void Write(QPointF corner, std::string_view cp1252);
  void Include(const QRectF& figure);

  QPainter* painter_;
  int width_;
  int height_;
  bool greys_;
  Rgb penColour_ = 0x000000;
  PenStyle penStyle_ = PenStyle::Solid;
  int penWidth_ = 1;
  Rgb brushColour_ = 0xFFFFFF;
  bool brushSolid_ = true;
  Rgb fontColour_ = 0x000000;
  int fontHeight_ = -11;
  QPointF current_;
  QRectF bounds_;
  DrawingFonts fonts_{QFont::PreferDefault};
};

}  // namespace vorn
