/*
 * Turns drawing calls into QPainter figures and measures each one on the way. Lines, polygons,
 * ellipses and texts each widen bounds_ first and stop there without a painter, so measuring and
 * painting follow the same path and agree on the bounds. The setters only store pen, brush and
 * font state; a figure hands the painter what it needs as it is drawn, so nothing relies on what
 * an earlier figure left there.
 */
#include "picture/painter_surface.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QString>
#include <algorithm>

#include "model/cp1252.h"

namespace vorn {

namespace {

// From a pixel's corner to its middle.
constexpr QPointF ToMiddle(0.5, 0.5);

}  // namespace

PainterSurface::PainterSurface(QPainter* painter, int width, int height, bool greys)
    : painter_(painter), width_(width), height_(height), greys_(greys) {}

void PainterSurface::SetPenStyle(PenStyle style, int width) {
  penStyle_ = style;
  penWidth_ = width;
}

void PainterSurface::SetBrush(Rgb colour, bool solid) {
  brushColour_ = colour;
  brushSolid_ = solid;
}

QColor PainterSurface::Colour(Rgb colour) const {
  const RgbParts p = PartsOf(colour);
  if (!greys_) return QColor(p.red, p.green, p.blue);
  // qGray weighs the channels by perceived brightness: pure red becomes 87, while black, white and
  // greys keep their value.
  const int grey = qGray(p.red, p.green, p.blue);
  return QColor(grey, grey, grey);
}

void PainterSurface::Include(const QRectF& figure) {
  // A null rectangle means nothing was drawn yet; the first figure then becomes the bounds,
  // without pulling in the origin.
  bounds_ = bounds_.isNull() ? figure : bounds_.united(figure);
}

void PainterSurface::Stroke(QPointF from, QPointF to) {
  // Widths 0 and 1 both give a one-pixel line; patterns apply to thin pens.
  const double width = std::max(1, penWidth_);
  // The far edges grow by the pen's width because the end pixel is covered too: a thin line from
  // (2, 3) to (10, 3) takes x from 2 to 11 and y from 3 to 4.
  Include(QRectF(from, to).normalized().adjusted(0, 0, width, width));
  if (!painter_) return;
  QPen pen(Colour(penColour_), width);
  if (width == 1 && penStyle_ != PenStyle::Solid) {
    pen.setDashPattern(penStyle_ == PenStyle::Dot ? QList<qreal>{3, 3} : QList<qreal>{9, 6, 3, 6});
    // Dash lengths count in pen widths, here pixels. A square cap would lengthen a dash of 3 to 4
    // and shrink its gap to 2.
    pen.setCapStyle(Qt::FlatCap);
  } else {
    pen.setCapStyle(Qt::SquareCap);
  }
  painter_->setPen(pen);
  painter_->setBrush(Qt::NoBrush);
  painter_->drawLine(from + ToMiddle, to + ToMiddle);
}

void PainterSurface::LineTo(int x, int y) {
  const QPointF to(x, y);
  Stroke(current_, to);
  current_ = to;
}

void PainterSurface::Line(float x1, float y1, float x2, float y2, float zoom) {
  const QPointF to(static_cast<double>(x2 * zoom), static_cast<double>(y2 * zoom));
  Stroke(QPointF(static_cast<double>(x1 * zoom), static_cast<double>(y1 * zoom)), to);
  // A LineTo that follows starts from this unrounded end.
  current_ = to;
}

void PainterSurface::Polygon(const Pixel* points, int count) {
  if (count < 2) return;
  QPolygonF polygon;
  for (int i = 0; i < count; ++i) polygon << QPointF(points[i].x, points[i].y) + ToMiddle;
  Include(polygon.boundingRect().adjusted(-0.5, -0.5, 0.5, 0.5));
  if (!painter_) return;
  painter_->setPen(QPen(Colour(penColour_), std::max(1, penWidth_)));
  painter_->setBrush(brushSolid_ ? QBrush(Colour(brushColour_)) : QBrush(Qt::NoBrush));
  painter_->drawPolygon(polygon);
}

void PainterSurface::EllipseAt(QRectF box) {
  box = box.normalized();
  if (box.width() <= 0 || box.height() <= 0) return;
  // With a one-pixel pen, a box from 10 to 20 is drawn from 10.5 to 19.5, so its stroke covers
  // exactly these bounds.
  Include(box);
  if (!painter_) return;
  QPen pen(Colour(penColour_), std::max(1, penWidth_));
  if (penWidth_ < 2 && penStyle_ == PenStyle::Dot) pen.setDashPattern({3, 3});
  if (penWidth_ < 2 && penStyle_ == PenStyle::DashDot) pen.setDashPattern({9, 6, 3, 6});
  painter_->setPen(pen);
  painter_->setBrush(brushSolid_ ? QBrush(Colour(brushColour_)) : QBrush(Qt::NoBrush));
  // Like a line, the box leaves out its right and bottom edges.
  painter_->drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
}

void PainterSurface::Ellipse(int x1, int y1, int x2, int y2) {
  EllipseAt(QRectF(QPointF(x1, y1), QPointF(x2, y2)));
}

void PainterSurface::EllipseInBox(float x1, float y1, float x2, float y2) {
  EllipseAt(QRectF(QPointF(static_cast<double>(x1), static_cast<double>(y1)),
                   QPointF(static_cast<double>(x2), static_cast<double>(y2))));
}

void PainterSurface::Write(QPointF corner, std::string_view cp1252) {
  if (cp1252.empty()) return;
  const QFont font = fonts_.Font(fontHeight_);
  const QFontMetrics metrics(font);
  const QString text = QString::fromUtf8(Cp1252ToUtf8(cp1252));
  // The box the bitmap fills with a solid brush behind the letters.
  const QRectF box(corner, QSizeF(metrics.horizontalAdvance(text), metrics.height()));
  Include(box);
  if (!painter_) return;
  if (brushSolid_) painter_->fillRect(box, Colour(brushColour_));
  painter_->setFont(font);
  painter_->setPen(Colour(fontColour_));
  // drawText wants the baseline, while the corner is the top left of the box.
  painter_->drawText(corner + QPointF(0, metrics.ascent()), text);
}

void PainterSurface::TextOut(int x, int y, std::string_view cp1252) {
  Write(QPointF(x, y), cp1252);
}

void PainterSurface::Text(std::int16_t x, std::int16_t y, float zoom, std::string_view cp1252) {
  Write(QPointF(static_cast<double>(x * zoom), static_cast<double>(y * zoom)), cp1252);
}

}  // namespace vorn
