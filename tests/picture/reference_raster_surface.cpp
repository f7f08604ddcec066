#include "picture/reference_raster_surface.h"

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
#include <span>

#include "model/cp1252.h"

namespace vorn::test {

namespace {

// Patterns of the thin styled pens, as lengths of alternating runs painted
// and skipped.
constexpr int DotPattern[] = {3, 3};
constexpr int DashDotPattern[] = {9, 6, 3, 6};

// Whether step i of a line falls on a painted run of the pattern.
bool PatternPaints(std::span<const int> pattern, std::int64_t i) {
  int period = 0;
  for (int run : pattern) period += run;
  int at = static_cast<int>(i % period);
  for (std::size_t k = 0; k < pattern.size(); ++k) {
    if (at < pattern[k]) return k % 2 == 0;
    at -= pattern[k];
  }
  return false;
}

// Beyond this a figure is only the product of damaged data; the mask painter
// is not asked to cope with it.
constexpr int FigureLimit = 1 << 22;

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

bool InsideLimit(int v) {
  return v > -FigureLimit && v < FigureLimit;
}

// The pen as far as a line needs it.
struct LinePen {
  PenStyle style;
  int width;
};

// The on and off runs of a pen, or nothing for an unbroken one.
std::span<const int> PatternOf(LinePen pen) {
  if (pen.width >= 2) return {};
  if (pen.style == PenStyle::Dot) return DotPattern;
  if (pen.style == PenStyle::DashDot) return DashDotPattern;
  return {};
}

// Calls visit(x, y) for each pixel of the line on a width x height bitmap.
// It steps along the longer axis from the start pixel, the end pixel excluded;
// the shorter axis follows the exact line, rounded half up, so the pixels of
// any step can be computed directly and only the steps over the bitmap are
// visited, however long the line. No pixel is visited twice.
template <class Visit>
void ForEachLinePixel(Pixel from, Pixel to, LinePen pen, int width, int height, Visit visit) {
  const std::int64_t dx = std::int64_t{to.x} - from.x;
  const std::int64_t dy = std::int64_t{to.y} - from.y;
  const std::int64_t n = std::max(std::llabs(dx), std::llabs(dy));
  if (n == 0) return;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t major0 = xMajor ? from.x : from.y;
  const std::int64_t minor0 = xMajor ? from.y : from.x;
  const int majorStep = (xMajor ? dx : dy) > 0 ? 1 : -1;
  const std::int64_t minorDelta = xMajor ? dy : dx;
  const int minorStep = minorDelta >= 0 ? 1 : -1;
  const std::int64_t minorRun = std::llabs(minorDelta);

  // Only the steps whose major coordinate lies on the bitmap; the second
  // pixel of a wide pen is a neighbour along the minor axis.
  const bool wide = pen.width >= 2;
  const std::int64_t hi = (xMajor ? width : height) - 1;
  const std::int64_t first = std::max<std::int64_t>(majorStep > 0 ? -major0 : major0 - hi, 0);
  const std::int64_t last = std::min<std::int64_t>(majorStep > 0 ? hi - major0 : major0, n - 1);

  const std::span<const int> pattern = PatternOf(pen);

  auto add = [&](std::int64_t major, std::int64_t minor) {
    const std::int64_t x = xMajor ? major : minor;
    const std::int64_t y = xMajor ? minor : major;
    if (x >= 0 && y >= 0 && x < width && y < height)
      visit(static_cast<int>(x), static_cast<int>(y));
  };
  if (first > last) return;
  // The minor offset of step i is (2 i minorRun + n) / (2 n), rounded down. It
  // is divided out once and then carried from step to step: each step adds
  // 2 minorRun <= 2 n to the numerator, so the quotient grows by at most one.
  const std::int64_t denominator = 2 * n;
  const std::int64_t increment = 2 * minorRun;
  std::int64_t numerator = 2 * first * minorRun + n;
  std::int64_t offset = numerator / denominator;
  std::int64_t remainder = numerator % denominator;
  for (std::int64_t i = first; i <= last; ++i) {
    if (pattern.empty() || PatternPaints(pattern, i)) {
      const std::int64_t major = major0 + majorStep * i;
      const std::int64_t minor = minor0 + minorStep * offset;
      add(major, minor);
      if (wide) add(major, minor + 1);
    }
    remainder += increment;
    if (remainder >= denominator) {
      remainder -= denominator;
      ++offset;
    }
  }
}

// Writable pixels of the bitmap, looked up once per figure: the image may have
// been copied (copies share their pixels until one is written), so it is
// detached here rather than for every pixel.
class Pixels {
 public:
  explicit Pixels(QImage& image)
      : bits_(reinterpret_cast<QRgb*>(image.bits())),
        stride_(image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb))),
        width_(image.width()),
        height_(image.height()) {}
  QRgb& operator()(int x, int y) const { return bits_[y * stride_ + x]; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  QRgb* bits_;
  qsizetype stride_;
  int width_;
  int height_;
};

QRgb Inverted(QRgb pixel) {
  return 0xFF000000 | (~pixel & 0x00FFFFFF);
}

// The pixels of row y from x1 up to, not including, x2, in either direction,
// clipped to the bitmap: painted with the pen or inverted once each.
void PaintRow(const Pixels& pixels, int x1, int x2, int y, bool invert, QRgb pen) {
  if (x1 == x2 || y < 0 || y >= pixels.Height()) return;
  const std::int64_t from = x1 < x2 ? x1 : std::int64_t{x2} + 1;
  const std::int64_t to = x1 < x2 ? std::int64_t{x2} - 1 : x1;  // inclusive
  const int left = static_cast<int>(std::max<std::int64_t>(from, 0));
  const int right = static_cast<int>(std::min<std::int64_t>(to, pixels.Width() - 1));
  if (left > right) return;
  QRgb* row = &pixels(left, y);
  QRgb* end = row + (right - left + 1);
  if (invert) {
    for (; row != end; ++row) *row = Inverted(*row);
  } else {
    std::fill(row, end, pen);
  }
}

}  // namespace

ReferenceRasterSurface::ReferenceRasterSurface(int width, int height)
    : image_(width, height, QImage::Format_RGB32) {
  image_.fill(Qt::white);
}

void ReferenceRasterSurface::SetPenStyle(PenStyle style, int width) {
  penStyle_ = style;
  penWidth_ = width;
}

void ReferenceRasterSurface::SetBrush(Rgb colour, bool solid) {
  brushColour_ = colour;
  brushSolid_ = solid;
}

void ReferenceRasterSurface::MoveTo(int x, int y) {
  current_ = {x, y};
}

void ReferenceRasterSurface::LineTo(int x, int y) {
  // A line covers no pixel twice, so it is painted as it is traced.
  const bool invert = penMode_ == PenMode::Invert;
  const QRgb pen = ToQRgb(penColour_);
  Pixels pixels(image_);
  if (y == current_.y && PatternOf({penStyle_, penWidth_}).empty()) {
    // A horizontal unbroken line, as every clear of the drawing paints 552 of
    // them: whole runs of a row, the same pixels as traced step by step.
    PaintRow(pixels, current_.x, x, y, invert, pen);
    if (penWidth_ >= 2) PaintRow(pixels, current_.x, x, y + 1, invert, pen);
    current_ = {x, y};
    return;
  }
  ForEachLinePixel(current_, {x, y}, {penStyle_, penWidth_}, Width(), Height(),
                   [&](int px, int py) {
                     QRgb& pixel = pixels(px, py);
                     pixel = invert ? Inverted(pixel) : pen;
                   });
  current_ = {x, y};
}

void ReferenceRasterSurface::Paint(const Coverage& figure) {
  const Pixels pixels(image_);
  if (penMode_ == PenMode::Invert) {
    // Outline and fill may share pixels: invert each covered pixel once.
    std::vector<Pixel> all = figure.fill;
    all.insert(all.end(), figure.outline.begin(), figure.outline.end());
    auto key = [](const Pixel& p) { return std::pair(p.y, p.x); };
    std::sort(all.begin(), all.end(),
              [&](const Pixel& a, const Pixel& b) { return key(a) < key(b); });
    all.erase(std::unique(all.begin(), all.end(),
                          [&](const Pixel& a, const Pixel& b) { return key(a) == key(b); }),
              all.end());
    for (const Pixel& p : all) {
      QRgb& pixel = pixels(p.x, p.y);
      pixel = Inverted(pixel);
    }
    return;
  }
  const QRgb brush = ToQRgb(brushColour_);
  for (const Pixel& p : figure.fill) pixels(p.x, p.y) = brush;
  const QRgb pen = ToQRgb(penColour_);
  for (const Pixel& p : figure.outline) pixels(p.x, p.y) = pen;
}

namespace {

// The box of a polygon whose four edges are horizontal and vertical in turn,
// as the filled squares of the drawing are; nothing for any other polygon.
std::optional<QRect> AxisAlignedBox(const Pixel* p, int count) {
  if (count != 4) return std::nullopt;
  const bool horizontalFirst =
      p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
  const bool verticalFirst =
      p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y;
  if (!horizontalFirst && !verticalFirst) return std::nullopt;
  // Pixels whose centre lies inside: from the smaller coordinate up to, not
  // including, the larger one, which is what an aliased fill of the polygon
  // paints. The box is kept as two corners so that no size can overflow.
  return QRect(QPoint(std::min(p[0].x, p[2].x), std::min(p[0].y, p[2].y)),
               QPoint(std::max(p[0].x, p[2].x) - 1, std::max(p[0].y, p[2].y) - 1));
}

}  // namespace

void ReferenceRasterSurface::Fill(const Pixel* points, int count, std::vector<Pixel>& fill) {
  if (const std::optional<QRect> box = AxisAlignedBox(points, count)) {
    // The common case, the filled squares, without a painter.
    const QRect area = box->intersected(image_.rect());
    if (area.isEmpty()) return;
    fill.reserve(static_cast<std::size_t>(area.width()) * static_cast<std::size_t>(area.height()));
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) fill.push_back({x, y});
    return;
  }
  QPolygon polygon;
  for (int i = 0; i < count; ++i) polygon << QPoint(points[i].x, points[i].y);
  Mask mask(polygon.boundingRect(), image_.rect());
  if (mask.Empty()) return;
  QPainter p(&mask.image);
  PrepareMaskPainter(p, mask);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromRgb(FillMark));
  p.drawPolygon(polygon, Qt::OddEvenFill);
  p.end();
  std::vector<Pixel> unused;
  mask.Collect(fill, unused);
}

void ReferenceRasterSurface::Polygon(const Pixel* points, int count) {
  if (count < 2) return;
  Coverage figure;
  if (brushSolid_) Fill(points, count, figure.fill);
  if (penMode_ == PenMode::Copy) {
    // The outline is painted over the fill as it is traced.
    Paint(figure);
    const Pixels pixels(image_);
    const QRgb pen = ToQRgb(penColour_);
    for (int i = 0; i < count; ++i) {
      ForEachLinePixel(points[i], points[(i + 1) % count], {penStyle_, penWidth_}, Width(),
                       Height(), [&](int x, int y) { pixels(x, y) = pen; });
    }
    return;
  }
  // The closed outline: each edge stops short of the vertex the next one starts from.
  for (int i = 0; i < count; ++i) {
    ForEachLinePixel(points[i], points[(i + 1) % count], {penStyle_, penWidth_}, Width(), Height(),
                     [&](int x, int y) {
                       figure.outline.push_back({x, y});
                     });
  }
  Paint(figure);
}

void ReferenceRasterSurface::Ellipse(int x1, int y1, int x2, int y2) {
  if (!InsideLimit(x1) || !InsideLimit(y1) || !InsideLimit(x2) || !InsideLimit(y2)) return;
  const int left = std::min(x1, x2);
  const int top = std::min(y1, y2);
  const int width = std::abs(x2 - x1);
  const int height = std::abs(y2 - y1);
  if (width == 0 || height == 0) return;

  // Like the lines, the box excludes its right and bottom edges: the outline
  // runs through the centres of the pixels from left to right - 1.
  Mask mask(QRect(left - 1, top - 1, width + 2, height + 2), image_.rect());
  if (mask.Empty()) return;
  QPainter p(&mask.image);
  PrepareMaskPainter(p, mask);
  if (brushSolid_) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(FillMark));
    p.drawEllipse(QRectF(left, top, width, height));
  }
  QPen pen(QColor::fromRgb(OutlineMark));
  pen.setWidth(penWidth_ >= 2 ? 2 : 1);
  if (penWidth_ < 2 && penStyle_ == PenStyle::Dot) pen.setDashPattern({3, 3});
  if (penWidth_ < 2 && penStyle_ == PenStyle::DashDot) pen.setDashPattern({9, 6, 3, 6});
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(left + 0.5, top + 0.5, width - 1, height - 1));
  p.end();

  Coverage figure;
  mask.Collect(figure.fill, figure.outline);
  Paint(figure);
}

QFont ReferenceRasterSurface::TextFont() {
  // A negative height is the character size, a positive one the whole cell,
  // which the font's line height must fit; zero means the default font.
  int requested = fontHeight_ == 0 ? 11 : std::abs(fontHeight_);
  requested = std::min(requested, MaxFontHeight);
  const bool fitCell = fontHeight_ > 0;

  QFont font;  // the application's font
  font.setStyleStrategy(QFont::NoAntialias);
  if (!fitCell) {
    font.setPixelSize(requested);
    return font;
  }
  const QFont application = QGuiApplication::font();
  if (fittedFor_ != application) {
    fittedSizes_.clear();
    fittedFor_ = application;
  }
  if (const auto known = fittedSizes_.find(requested); known != fittedSizes_.end()) {
    font.setPixelSize(known->second);
    return font;
  }
  font.setPixelSize(requested);
  while (font.pixelSize() > 1 && QFontMetrics(font).height() > requested) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  fittedSizes_.emplace(requested, font.pixelSize());
  return font;
}

void ReferenceRasterSurface::TextOut(int x, int y, std::string_view cp1252) {
  // Fonts need the GUI application; without one there is no text to draw.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return;
  if (cp1252.empty()) return;

  const QFont font = TextFont();
  const QFontMetrics metrics(font);
  const QString text = QString::fromUtf8(Cp1252ToUtf8(cp1252));

  QPainter p(&image_);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, false);
  p.setFont(font);
  if (brushSolid_) {
    p.fillRect(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()),
               QColor::fromRgb(ToQRgb(brushColour_)));
  }
  p.setPen(QColor::fromRgb(ToQRgb(fontColour_)));
  p.drawText(x, y + metrics.ascent(), text);
}

}  // namespace vorn::test
