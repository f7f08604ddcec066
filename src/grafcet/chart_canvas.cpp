#include "grafcet/chart_canvas.h"

#include <cstdio>
#include <vector>

#include "model/cp1252.h"
#include "render/draw_state.h"
#include "render/svg_text.h"

namespace vorn {

void SurfaceChartCanvas::Polyline(std::span<const Pixel> points, Rgb colour, std::string_view) {
  if (points.empty()) return;
  s_.SetPenMode(PenMode::Copy);
  s_.SetPenStyle(PenStyle::Solid, 1);
  s_.SetPenColor(colour);
  s_.MoveTo(origin_.x + points[0].x, origin_.y + points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i)
    s_.LineTo(origin_.x + points[i].x, origin_.y + points[i].y);
  // A line leaves out its end pixel: the last point is painted too.
  const Pixel& end = points.back();
  s_.LineTo(origin_.x + end.x + 1, origin_.y + end.y);
}

void SurfaceChartCanvas::FilledPolygon(std::span<const Pixel> points, Rgb colour,
                                       std::string_view) {
  std::vector<Pixel> moved(points.begin(), points.end());
  for (Pixel& p : moved) p = {origin_.x + p.x, origin_.y + p.y};
  s_.SetPenMode(PenMode::Copy);
  s_.SetPenStyle(PenStyle::Solid, 1);
  s_.SetPenColor(colour);
  s_.SetBrush(colour, true);
  s_.Polygon(moved.data(), static_cast<int>(moved.size()));
  s_.SetBrush(White, false);
}

void SurfaceChartCanvas::Disc(Pixel centre, int radius, Rgb colour, std::string_view) {
  const int x = origin_.x + centre.x, y = origin_.y + centre.y;
  s_.SetPenMode(PenMode::Copy);
  s_.SetPenStyle(PenStyle::Solid, 1);
  s_.SetPenColor(colour);
  s_.SetBrush(colour, true);
  // The box leaves out its right and bottom edges.
  s_.Ellipse(x - radius, y - radius, x + radius + 1, y + radius + 1);
  s_.SetBrush(White, false);
}

void SurfaceChartCanvas::Text(int x, int y, int pixels, std::string_view cp1252, Rgb colour,
                              std::string_view) {
  // Nothing behind the letters: a text never hides a line.
  s_.SetBrush(White, false);
  s_.SetFontColor(colour);
  s_.SetFontHeight(-pixels);
  s_.TextOut(origin_.x + x, origin_.y + y, cp1252);
}

namespace {

std::string Colour(Rgb c) {
  const RgbParts p = PartsOf(c);
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", unsigned{p.red}, unsigned{p.green},
                unsigned{p.blue});
  return text;
}

// A pixel's middle.
std::string Middle(int v) {
  return std::to_string(v) + ".5";
}

std::string Points(std::span<const Pixel> points) {
  std::string out;
  for (const Pixel& p : points) {
    if (!out.empty()) out += ' ';
    out += Middle(p.x) + ',' + Middle(p.y);
  }
  return out;
}

}  // namespace

SvgChartCanvas::SvgChartCanvas(int width, int height) {
  const std::string w = std::to_string(width);
  const std::string h = std::to_string(height);
  body_ =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
      w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + ' ' + h +
      "\" style=\"white-space:pre\">\n"
      "<title>GRAFCET</title>\n"
      "<rect x=\"0\" y=\"0\" width=\"" +
      w + "\" height=\"" + h + "\" fill=\"#ffffff\"/>\n";
}

void SvgChartCanvas::Polyline(std::span<const Pixel> points, Rgb colour, std::string_view role) {
  if (points.empty()) return;
  body_ += "<polyline class=\"" + std::string(role) + "\" points=\"" + Points(points) +
           "\" fill=\"none\" stroke=\"" + Colour(colour) +
           "\" stroke-width=\"1\" stroke-linecap=\"square\"/>\n";
}

void SvgChartCanvas::FilledPolygon(std::span<const Pixel> points, Rgb colour,
                                   std::string_view role) {
  body_ += "<polygon class=\"" + std::string(role) + "\" points=\"" + Points(points) +
           "\" fill=\"" + Colour(colour) + "\" stroke=\"" + Colour(colour) +
           "\" stroke-width=\"1\" stroke-linejoin=\"bevel\"/>\n";
}

void SvgChartCanvas::Disc(Pixel centre, int radius, Rgb colour, std::string_view role) {
  body_ += "<circle class=\"" + std::string(role) + "\" cx=\"" + Middle(centre.x) + "\" cy=\"" +
           Middle(centre.y) + "\" r=\"" + std::to_string(radius) + ".5\" fill=\"" + Colour(colour) +
           "\"/>\n";
}

void SvgChartCanvas::Text(int x, int y, int pixels, std::string_view cp1252, Rgb colour,
                          std::string_view role) {
  // SVG places a text by its baseline, the font's ascent below its top.
  const int baseline = y + (pixels * 1901 + 1024) / 2048;
  body_ += "<text class=\"" + std::string(role) + "\" x=\"" + std::to_string(x) + "\" y=\"" +
           std::to_string(baseline) + "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"" +
           std::to_string(pixels) + "\" fill=\"" + Colour(colour) + "\">" +
           Cp1252ToUtf8(XmlEscape(cp1252)) + "</text>\n";
}

}  // namespace vorn
