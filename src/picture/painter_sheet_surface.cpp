#include "picture/painter_sheet_surface.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>

namespace vorn {

namespace {

QFont FontOf(SheetFont font) {
  QFont qt = QGuiApplication::font();
  qt.setPixelSize(font.pixels);
  qt.setBold(font.bold);
  return qt;
}

QRectF RectOf(const SheetRect& r) {
  return QRectF(r.x, r.y, r.width, r.height);
}

QPointF PointOf(SheetPoint p) {
  return QPointF(p.x, p.y);
}

}  // namespace

void PainterSheetSurface::NewPage() {
  device_.newPage();
}

void PainterSheetSurface::StrokeRect(const SheetRect& rect, double width) {
  painter_.save();
  painter_.setPen(QPen(Qt::black, width));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(RectOf(rect));
  painter_.restore();
}

void PainterSheetSurface::StrokeLine(SheetPoint from, SheetPoint to, double width) {
  painter_.save();
  painter_.setPen(QPen(Qt::black, width));
  painter_.drawLine(PointOf(from), PointOf(to));
  painter_.restore();
}

void PainterSheetSurface::Write(const SheetText& text) {
  painter_.save();
  painter_.setFont(FontOf(text.font));
  painter_.setPen(Qt::black);
  const QRectF box = RectOf(text.box);
  QString shown = QString::fromUtf8(text.utf8);
  if (text.elide)
    shown = QFontMetricsF(painter_.font()).elidedText(shown, Qt::ElideMiddle, box.width());
  const Qt::Alignment vertical =
      text.align == SheetTextAlign::Middle ? Qt::AlignVCenter : Qt::AlignTop;
  painter_.drawText(box, Qt::AlignLeft | vertical, shown);
  painter_.restore();
}

Surface& PainterSheetSurface::BeginDrawing(const DrawingPlacement& placement, int width, int height,
                                           bool greys) {
  painter_.save();
  painter_.setClipRect(RectOf(placement.clip));
  painter_.translate(PointOf(placement.to));
  painter_.scale(placement.scale, placement.scale);
  painter_.translate(-PointOf(placement.from));
  return drawing_.emplace(&painter_, width, height, greys);
}

void PainterSheetSurface::EndDrawing() {
  drawing_.reset();
  painter_.restore();
}

SheetRect PainterSheetSurface::DrawnBounds(int width, int height, bool greys,
                                           const std::function<void(Surface&)>& draw) {
  PainterSurface measure(nullptr, width, height, greys);
  draw(measure);
  const QRectF bounds = measure.DrawnBounds();
  return {bounds.x(), bounds.y(), bounds.width(), bounds.height()};
}

}  // namespace vorn
