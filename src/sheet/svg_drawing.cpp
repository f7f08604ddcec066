#include "sheet/svg_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/cp1252.h"
#include "render/svg_text.h"
#include "sheet/svg_markup.h"

namespace vorn {

namespace {

// A text whose letters reach the font's full height, to fit a cell.
constexpr std::string_view LineSample = "Xg";

std::string Point(double x, double y) {
  return SvgNumber(x) + "," + SvgNumber(y);
}

}  // namespace

SvgDrawingSurface::SvgDrawingSurface(TextMeasure& fonts, int width, int height, bool greys,
                                     std::string* out)
    : fonts_(fonts), width_(width), height_(height), greys_(greys), out_(out) {}

void SvgDrawingSurface::SetPenStyle(PenStyle style, int width) {
  penStyle_ = style;
  penWidth_ = width;
}

void SvgDrawingSurface::SetBrush(Rgb colour, bool solid) {
  brushColour_ = colour;
  brushSolid_ = solid;
}

Rgb SvgDrawingSurface::Shown(Rgb colour) const {
  if (!greys_) return colour;
  const RgbParts p = PartsOf(colour);
  const Rgb grey = static_cast<Rgb>((p.red * 11 + p.green * 16 + p.blue * 5) / 32);
  return grey | grey << 8 | grey << 16;
}

void SvgDrawingSurface::Include(const SheetRect& figure) {
  if (!drawn_) {
    bounds_ = figure;
    drawn_ = true;
    return;
  }
  const double left = std::min(bounds_.x, figure.x), top = std::min(bounds_.y, figure.y);
  const double right = std::max(bounds_.Right(), figure.Right());
  const double bottom = std::max(bounds_.Bottom(), figure.Bottom());
  bounds_ = {left, top, right - left, bottom - top};
}

void SvgDrawingSurface::Stroke(SheetPoint from, SheetPoint to) {
  // Widths 0 and 1 both give a one-pixel line; patterns apply to thin pens.
  const int width = std::max(1, penWidth_);
  Include({std::min(from.x, to.x), std::min(from.y, to.y), std::abs(to.x - from.x) + width,
           std::abs(to.y - from.y) + width});
  if (!out_) return;
  const bool dashed = width == 1 && penStyle_ != PenStyle::Solid;
  *out_ += "<line x1=\"" + SvgNumber(from.x + 0.5) + "\" y1=\"" + SvgNumber(from.y + 0.5) +
           "\" x2=\"" + SvgNumber(to.x + 0.5) + "\" y2=\"" + SvgNumber(to.y + 0.5) +
           "\" stroke=\"" + SvgColour(Shown(penColour_)) + "\" stroke-width=\"" +
           std::to_string(width) + "\" stroke-linecap=\"" + (dashed ? "butt" : "square") + "\"";
  if (dashed)
    *out_ +=
        penStyle_ == PenStyle::Dot ? " stroke-dasharray=\"3 3\"" : " stroke-dasharray=\"9 6 3 6\"";
  *out_ += "/>\n";
}

void SvgDrawingSurface::LineTo(int x, int y) {
  const SheetPoint to{static_cast<double>(x), static_cast<double>(y)};
  Stroke(current_, to);
  current_ = to;
}

void SvgDrawingSurface::Line(float x1, float y1, float x2, float y2, float zoom) {
  const SheetPoint to{static_cast<double>(x2 * zoom), static_cast<double>(y2 * zoom)};
  Stroke({static_cast<double>(x1 * zoom), static_cast<double>(y1 * zoom)}, to);
  current_ = to;
}

void SvgDrawingSurface::Polygon(const Pixel* points, int count) {
  if (count < 2) return;
  double left = points[0].x, top = points[0].y, right = left, bottom = top;
  std::string list;
  for (int i = 0; i < count; ++i) {
    left = std::min<double>(left, points[i].x);
    right = std::max<double>(right, points[i].x);
    top = std::min<double>(top, points[i].y);
    bottom = std::max<double>(bottom, points[i].y);
    if (i > 0) list += ' ';
    list += Point(points[i].x + 0.5, points[i].y + 0.5);
  }
  Include({left, top, right - left + 1, bottom - top + 1});
  if (!out_) return;
  *out_ += "<polygon points=\"" + list + "\" fill=\"" +
           (brushSolid_ ? SvgColour(Shown(brushColour_)) : std::string("none")) +
           "\" fill-rule=\"evenodd\" stroke=\"" + SvgColour(Shown(penColour_)) +
           "\" stroke-width=\"" + std::to_string(std::max(1, penWidth_)) +
           "\" stroke-linejoin=\"bevel\"/>\n";
}

void SvgDrawingSurface::EllipseAt(double x1, double y1, double x2, double y2) {
  const double left = std::min(x1, x2), top = std::min(y1, y2);
  const double width = std::abs(x2 - x1), height = std::abs(y2 - y1);
  if (width <= 0 || height <= 0) return;
  Include({left, top, width, height});
  if (!out_) return;
  // Like a line, the box leaves out its right and bottom edges.
  *out_ += "<ellipse cx=\"" + SvgNumber(left + width / 2) + "\" cy=\"" +
           SvgNumber(top + height / 2) + "\" rx=\"" + SvgNumber((width - 1) / 2) + "\" ry=\"" +
           SvgNumber((height - 1) / 2) + "\" fill=\"" +
           (brushSolid_ ? SvgColour(Shown(brushColour_)) : std::string("none")) + "\" stroke=\"" +
           SvgColour(Shown(penColour_)) + "\" stroke-width=\"" +
           std::to_string(std::max(1, penWidth_)) + "\"";
  if (penWidth_ < 2 && penStyle_ == PenStyle::Dot) *out_ += " stroke-dasharray=\"3 3\"";
  if (penWidth_ < 2 && penStyle_ == PenStyle::DashDot) *out_ += " stroke-dasharray=\"9 6 3 6\"";
  *out_ += "/>\n";
}

void SvgDrawingSurface::Ellipse(int x1, int y1, int x2, int y2) {
  EllipseAt(x1, y1, x2, y2);
}

void SvgDrawingSurface::EllipseInBox(float x1, float y1, float x2, float y2) {
  EllipseAt(x1, y1, x2, y2);
}

int SvgDrawingSurface::TextPixels() {
  // A negative height is the character size, a positive one the whole cell,
  // which the font's line height must fit; zero means the default font.
  const int requested =
      fontHeight_ == 0
          ? 11
          : static_cast<int>(std::min<long long>(std::llabs(fontHeight_), MaxFontHeight));
  if (fontHeight_ <= 0) return requested;
  if (const auto known = fittedSizes_.find(requested); known != fittedSizes_.end())
    return known->second;
  int size = requested;
  const auto lineHeight = [&](int pixels) {
    const TextMetrics m = fonts_.Measure(LineSample, pixels, false);
    return std::lround(m.ascent) + std::lround(m.descent);
  };
  while (size > 1 && lineHeight(size) > requested) --size;
  fittedSizes_.emplace(requested, size);
  return size;
}

void SvgDrawingSurface::Write(SheetPoint corner, std::string_view cp1252) {
  if (cp1252.empty()) return;
  const int pixels = TextPixels();
  const std::string utf8 = Cp1252ToUtf8(cp1252);
  const TextMetrics m = fonts_.Measure(utf8, pixels, false);
  const double ascent = static_cast<double>(std::lround(m.ascent));
  // The box the bitmap fills with a solid brush behind the letters.
  const SheetRect box{corner.x, corner.y, static_cast<double>(std::lround(m.advance)),
                      ascent + static_cast<double>(std::lround(m.descent))};
  Include(box);
  if (!out_) return;
  if (brushSolid_)
    *out_ += "<rect x=\"" + SvgNumber(box.x) + "\" y=\"" + SvgNumber(box.y) + "\" width=\"" +
             SvgNumber(box.width) + "\" height=\"" + SvgNumber(box.height) + "\" fill=\"" +
             SvgColour(Shown(brushColour_)) + "\"/>\n";
  *out_ += "<text x=\"" + SvgNumber(corner.x) + "\" y=\"" + SvgNumber(corner.y + ascent) +
           "\" font-size=\"" + std::to_string(pixels) + "\" fill=\"" +
           SvgColour(Shown(fontColour_)) + "\">" + XmlEscape(utf8) + "</text>\n";
}

void SvgDrawingSurface::TextOut(int x, int y, std::string_view cp1252) {
  Write({static_cast<double>(x), static_cast<double>(y)}, cp1252);
}

void SvgDrawingSurface::Text(std::int16_t x, std::int16_t y, float zoom, std::string_view cp1252) {
  Write({static_cast<double>(x * zoom), static_cast<double>(y * zoom)}, cp1252);
}

}  // namespace vorn
