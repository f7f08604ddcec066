#include "picture/raster_surface.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPolygon>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

#include "bitmap/polygon_fill.h"
#include "model/cp1252.h"

namespace vorn {

namespace {

constexpr QRgb FillMark = 0xFF0000FF;
constexpr QRgb OutlineMark = 0xFFFF0000;

// A scratch image over the part of the bitmap a figure may touch; the figure
// is painted on it in the two mark colours and read back as pixels.
struct Mask {
  QRect area;
  QImage image;

  Mask(QRect bounds, QRect bitmap) : area(bounds.intersected(bitmap)) {
    if (!area.isEmpty()) {
      image = QImage(area.size(), QImage::Format_RGB32);
      image.fill(Qt::black);
    }
  }
  bool Empty() const { return area.isEmpty(); }
  // The memory for the scratch image was refused.
  bool Refused() const { return !area.isEmpty() && image.isNull(); }

  void Collect(std::vector<Pixel>& fill, std::vector<Pixel>& outline) const {
    for (int y = 0; y < image.height(); ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        if (row[x] == FillMark) fill.push_back({x + area.left(), y + area.top()});
        if (row[x] == OutlineMark) outline.push_back({x + area.left(), y + area.top()});
      }
    }
  }
};

QPainter& PrepareMaskPainter(QPainter& p, const Mask& mask) {
  p.setRenderHint(QPainter::Antialiasing, false);
  p.translate(-mask.area.left(), -mask.area.top());
  return p;
}

}  // namespace

RasterSurface::RasterSurface(int width, int height) : image_(width, height, QImage::Format_RGB32) {
  image_.fill(Qt::white);
}

void RasterSurface::SetPenStyle(PenStyle style, int width) {
  penStyle_ = style;
  penWidth_ = width;
}

void RasterSurface::SetBrush(Rgb colour, bool solid) {
  brushColour_ = colour;
  brushSolid_ = solid;
}

void RasterSurface::MoveTo(int x, int y) {
  SetCurrent(x, y);
}

void RasterSurface::LookAtImage(QRgb* bits) {
  grid_ = {bits, image_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb)), image_.width(),
           image_.height()};
}

void RasterSurface::LineTo(int x, int y) {
  PaintLine(Grid(), current_, {x, y}, {penStyle_, penWidth_},
            {penMode_ == PenMode::Invert, ToQRgb(penColour_)});
  SetCurrent(x, y);
}

void RasterSurface::Paint(const Coverage& figure) {
  if (penMode_ == PenMode::Invert)
    PaintInverted(Grid(), figure);
  else
    PaintCopy(Grid(), figure, ToQRgb(brushColour_), ToQRgb(penColour_));
}

void RasterSurface::Fill(const Pixel* points, int count, std::vector<Pixel>& fill) {
  if (const std::optional<PixelBox> box = AxisAlignedBox(points, count)) {
    // The common case, the filled squares, without a painter.
    const int left = std::max(box->left, 0), right = std::min(box->right, image_.width());
    const int top = std::max(box->top, 0), bottom = std::min(box->bottom, image_.height());
    if (left >= right || top >= bottom) return;
    fill.reserve(static_cast<std::size_t>(right - left) * static_cast<std::size_t>(bottom - top));
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) fill.push_back({x, y});
    return;
  }
  QPolygon polygon;
  for (int i = 0; i < count; ++i) polygon << QPoint(points[i].x, points[i].y);
  Mask mask(polygon.boundingRect(), image_.rect());
  if (mask.Empty()) return;
  if (mask.Refused()) {
    incomplete_ = true;
    return;
  }
  QPainter p(&mask.image);
  PrepareMaskPainter(p, mask);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromRgb(FillMark));
  p.drawPolygon(polygon, Qt::OddEvenFill);
  p.end();
  std::vector<Pixel> unused;
  mask.Collect(fill, unused);
}

void RasterSurface::Polygon(const Pixel* points, int count) {
  if (count < 2) return;
  if (penMode_ == PenMode::Copy) {
    // The fill, then the outline over it as it is traced.
    const PixelGrid grid = Grid();
    if (brushSolid_) {
      if (const std::optional<PixelBox> box = AxisAlignedBox(points, count)) {
        FillBox(grid, box->left, box->top, box->right, box->bottom, ToQRgb(brushColour_));
      } else {
        Coverage figure;
        Fill(points, count, figure.fill);
        Paint(figure);
      }
    }
    const Ink pen{false, ToQRgb(penColour_)};
    for (int i = 0; i < count; ++i)
      PaintLine(grid, points[i], points[(i + 1) % count], {penStyle_, penWidth_}, pen);
    return;
  }
  Coverage figure;
  if (brushSolid_) Fill(points, count, figure.fill);
  // The closed outline: each edge stops short of the vertex the next one starts from.
  for (int i = 0; i < count; ++i) {
    VisitLinePixels(points[i], points[(i + 1) % count], {penStyle_, penWidth_}, Width(), Height(),
                    [&](int x, int y) {
                      figure.outline.push_back({x, y});
                    });
  }
  Paint(figure);
}

void RasterSurface::Ellipse(int x1, int y1, int x2, int y2) {
  if (!InsideFigureLimit(x1) || !InsideFigureLimit(y1) || !InsideFigureLimit(x2) ||
      !InsideFigureLimit(y2))
    return;
  const int left = std::min(x1, x2);
  const int top = std::min(y1, y2);
  const int width = std::abs(x2 - x1);
  const int height = std::abs(y2 - y1);
  if (width == 0 || height == 0) return;

  // The same ellipse is drawn at the same place again and again (every
  // redraw draws every supply), and a painter on a scratch image costs far
  // more than its pixels: what each one covers is kept.
  const EllipseKey key{
      left,           top,       width,      height, image_.width(), image_.height(),
      penWidth_ >= 2, penStyle_, brushSolid_};
  if (const auto known = ellipses_.find(key); known != ellipses_.end()) {
    Paint(known->second);
    return;
  }
  std::optional<Coverage> figure = EllipseCoverage(key);
  if (!figure) {
    incomplete_ = true;
    return;
  }
  Paint(*figure);
  // Only symbols are worth keeping, not a giant from damaged data.
  if (figure->fill.size() + figure->outline.size() > MaxKeptEllipsePixels) return;
  if (ellipses_.size() >= MaxKeptEllipses) ellipses_.clear();
  ellipses_.emplace(key, std::move(*figure));
}

std::optional<RasterSurface::Coverage> RasterSurface::EllipseCoverage(const EllipseKey& e) {
  Coverage figure;
  // Like the lines, the box excludes its right and bottom edges: the outline
  // runs through the centres of the pixels from left to right - 1.
  Mask mask(QRect(e.left - 1, e.top - 1, e.width + 2, e.height + 2),
            QRect(0, 0, e.imageWidth, e.imageHeight));
  if (mask.Empty()) return figure;
  if (mask.Refused()) return std::nullopt;
  QPainter p(&mask.image);
  PrepareMaskPainter(p, mask);
  if (e.filled) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(FillMark));
    p.drawEllipse(QRectF(e.left, e.top, e.width, e.height));
  }
  QPen pen(QColor::fromRgb(OutlineMark));
  pen.setWidth(e.wide ? 2 : 1);
  if (!e.wide && e.style == PenStyle::Dot) pen.setDashPattern({3, 3});
  if (!e.wide && e.style == PenStyle::DashDot) pen.setDashPattern({9, 6, 3, 6});
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(e.left + 0.5, e.top + 0.5, e.width - 1, e.height - 1));
  p.end();
  mask.Collect(figure.fill, figure.outline);
  return figure;
}

void RasterSurface::TextOut(int x, int y, std::string_view cp1252) {
  // Fonts need the GUI application; without one there is no text to draw.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return;
  if (cp1252.empty()) return;

  // Laying out and rendering a text costs far more than its pixels, and every
  // redraw draws the same texts at the same places: what each one covers is
  // kept, for the application's font of the moment.
  const QFont application = QGuiApplication::font();
  if (textsFor_ != application) {
    texts_.clear();
    textsFor_ = application;
  }
  TextKey key{x, y, fontHeight_, brushSolid_, image_.width(), image_.height(), std::string(cp1252)};
  auto known = texts_.find(key);
  if (known == texts_.end()) {
    std::optional<Coverage> figure = TextCoverage(x, y, cp1252);
    if (!figure) {
      incomplete_ = true;
      return;
    }
    if (figure->fill.size() + figure->outline.size() > MaxKeptTextPixels) {
      PaintCopy(Grid(), *figure, ToQRgb(brushColour_), ToQRgb(fontColour_));
      return;
    }
    if (texts_.size() >= MaxKeptTexts) texts_.clear();
    known = texts_.emplace(std::move(key), std::move(*figure)).first;
  }
  // Texts are always painted in copy mode.
  PaintCopy(Grid(), known->second, ToQRgb(brushColour_), ToQRgb(fontColour_));
}

namespace {

// The part of the plane a text at (x, y) may paint: its box, the bounds of its
// letters (which a font may put above the box or left of it), and a line's
// height of room on every side for what a font puts beyond even those. Held
// as two corners: a position from damaged data may lie near the end of the
// int range, where a width would overflow.
QRect TextReach(int x, int y, const QFontMetrics& metrics, const QString& text, QRect bitmap) {
  const QRect letters = metrics.boundingRect(text).translated(0, metrics.ascent());
  const std::int64_t room = metrics.height();
  const std::int64_t left = std::int64_t{x} + std::min(0, letters.left()) - room;
  const std::int64_t top = std::int64_t{y} + std::min(0, letters.top()) - room;
  const std::int64_t right =
      std::int64_t{x} + std::max(metrics.horizontalAdvance(text), letters.right() + 1) + room;
  const std::int64_t bottom =
      std::int64_t{y} + std::max(metrics.height(), letters.bottom() + 1) + room;
  auto clamp = [](std::int64_t v, int lo, int hi) {
    return static_cast<int>(std::clamp<std::int64_t>(v, lo, hi));
  };
  // Clamped to one pixel beyond the bitmap on each side, which keeps what is
  // outside outside.
  return QRect(QPoint(clamp(left, bitmap.left() - 1, bitmap.right() + 1),
                      clamp(top, bitmap.top() - 1, bitmap.bottom() + 1)),
               QPoint(clamp(right - 1, bitmap.left() - 1, bitmap.right() + 1),
                      clamp(bottom - 1, bitmap.top() - 1, bitmap.bottom() + 1)));
}

}  // namespace

std::optional<RasterSurface::Coverage> RasterSurface::TextCoverage(int x, int y,
                                                                   std::string_view cp1252) {
  const QFont font = fonts_.Font(fontHeight_);
  const QFontMetrics metrics(font);
  const QString text = QString::fromUtf8(Cp1252ToUtf8(cp1252));

  // The text is painted as it would be on the bitmap, on a scratch bitmap
  // over the part of it the text may reach, the box in one mark colour and
  // the letters in the other: letters without antialiasing cover the same
  // pixels in any colour, and at any whole-pixel offset.
  Coverage figure;
  Mask mask(TextReach(x, y, metrics, text, image_.rect()), image_.rect());
  if (mask.Empty()) return figure;
  if (mask.Refused()) return std::nullopt;
  QPainter p(&mask.image);
  PrepareMaskPainter(p, mask);
  p.setRenderHint(QPainter::TextAntialiasing, false);
  p.setFont(font);
  if (brushSolid_) {
    p.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()),
               QColor::fromRgb(FillMark));
  }
  p.setPen(QColor::fromRgb(OutlineMark));
  p.drawText(x, y + metrics.ascent(), text);
  p.end();
  mask.Collect(figure.fill, figure.outline);
  return figure;
}

}  // namespace vorn
