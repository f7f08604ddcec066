/*
 * Draws the diagram's lines, filled shapes and texts either at once on a Surface or as SVG
 * elements appended to one string, where later figures cover earlier ones. The surface methods set
 * the pen, brush or font they need on each call, so they don't depend on what was drawn before.
 * The SVG string starts in the constructor and stays unclosed; Bytes adds the closing tag to a
 * copy, so drawing can go on afterwards.
 */
#include "diagram/diagram_canvas.h"

#include <cstdio>

#include "model/cp1252.h"
#include "render/primitives.h"
#include "render/svg_text.h"

namespace vorn {

void SurfaceCanvas::Polyline(std::span<const Pixel> points, Rgb colour, int width, bool dotted,
                             std::string_view) {
  if (points.size() < 2) return;
  s_.SetPenMode(PenMode::Copy);
  s_.SetPenColor(colour);
  s_.SetPenStyle(dotted ? PenStyle::Dot : PenStyle::Solid, width);
  s_.MoveTo(points[0].x, points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i) s_.LineTo(points[i].x, points[i].y);
  // A line leaves out its end pixel: the last point is painted too.
  const Pixel& end = points.back();
  // With a last point of (50, 20) this runs to (51, 20), which is itself left out, so only pixel
  // 50 is added.
  s_.LineTo(end.x + 1, end.y);
  s_.SetPenStyle(PenStyle::Solid, 1);
}

void SurfaceCanvas::FilledPolygon(std::span<const Pixel> points, Rgb colour) {
  s_.SetPenMode(PenMode::Copy);
  s_.SetPenStyle(PenStyle::Solid, 1);
  // The outline takes the fill's colour, so no border shows.
  s_.SetPenColor(colour);
  s_.SetBrush(colour, true);
  s_.Polygon(points.data(), static_cast<int>(points.size()));
  // Later shapes on this surface find a white brush again.
  s_.SetBrush(White, true);
}

void SurfaceCanvas::Text(int x, int y, std::string_view cp1252, Rgb colour) {
  s_.SetFontColor(colour);
  s_.SetFontHeight(DiagramTextHeight);
  s_.TextOut(x, y, cp1252);
}

namespace {

std::string Colour(Rgb c) {
  const RgbParts p = PartsOf(c);
  // Seven characters, such as "#d0d0d0", and the terminating null.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", unsigned{p.red}, unsigned{p.green},
                unsigned{p.blue});
  return text;
}

// Gives the SVG points list: (1, 2) and (3, 4) become "1,2 3,4".
std::string Points(std::span<const Pixel> points) {
  std::string out;
  for (const Pixel& p : points) {
    if (!out.empty()) out += ' ';
    out += std::to_string(p.x) + ',' + std::to_string(p.y);
  }
  return out;
}

}  // namespace

SvgCanvas::SvgCanvas(int width, int height) {
  const std::string w = std::to_string(width);
  const std::string h = std::to_string(height);
  body_ =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
      w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + ' ' + h +
      "\">\n"
      "<title>Diagramme des phases</title>\n"
      "<rect x=\"0\" y=\"0\" width=\"" +
      w + "\" height=\"" + h + "\" fill=\"#ffffff\"/>\n";
}

void SvgCanvas::Polyline(std::span<const Pixel> points, Rgb colour, int width, bool dotted,
                         std::string_view role) {
  if (points.empty()) return;
  body_ += "<polyline class=\"" + std::string(role) + "\" points=\"" + Points(points) +
           "\" fill=\"none\" stroke=\"" + Colour(colour) + "\" stroke-width=\"" +
           std::to_string(width < 1 ? 1 : width) + '"' +
           (dotted ? " stroke-dasharray=\"3 3\"" : "") + "/>\n";
}

void SvgCanvas::FilledPolygon(std::span<const Pixel> points, Rgb colour) {
  body_ += "<polygon points=\"" + Points(points) + "\" fill=\"" + Colour(colour) + "\"/>\n";
}

// With a height of 13, y = 20 puts the baseline at 30 and the font size is 11. Escaping comes
// before the conversion to UTF-8, while the text is still CP1252.
void SvgCanvas::Text(int x, int y, std::string_view cp1252, Rgb colour) {
  // SVG places a text by its baseline.
  body_ += "<text x=\"" + std::to_string(x) + "\" y=\"" +
           std::to_string(y + DiagramTextHeight - 3) +
           "\" font-family=\"sans-serif\" font-size=\"" + std::to_string(DiagramTextHeight - 2) +
           "\" fill=\"" + Colour(colour) + "\">" + Cp1252ToUtf8(XmlEscape(cp1252)) + "</text>\n";
}

}  // namespace vorn
