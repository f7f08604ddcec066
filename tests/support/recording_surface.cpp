/*
 * Stands in for a drawing surface and keeps what was drawn instead of painting it. Each call is
 * logged as text in order, and shapes and texts are also filed in lists of their own with the pen,
 * brush or font settings in force. The setters therefore matter to what follows: a shape is
 * recorded with the settings made before it.
 */
#include "support/recording_surface.h"

#include <cstdio>

namespace vorn::test {

namespace {

// Hexadecimal without leading zeros or prefix, so 0x0000ff logs as "ff".
std::string Hex(Rgb colour) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%x", static_cast<unsigned>(colour));
  return buffer;
}

std::string Point(int x, int y) {
  return std::to_string(x) + " " + std::to_string(y);
}

}  // namespace

// Only the records go; pen, brush, font settings and current position carry over.
void RecordingSurface::Clear() {
  calls.clear();
  lines.clear();
  polygons.clear();
  ellipses.clear();
  texts.clear();
}

void RecordingSurface::SetPenColor(Rgb colour) {
  pen.colour = colour;
  calls.push_back("PenColor " + Hex(colour));
}

void RecordingSurface::SetPenStyle(PenStyle style, int width) {
  pen.style = style;
  pen.width = width;
  // Point only joins two numbers here: style, then width.
  calls.push_back("PenStyle " + Point(static_cast<int>(style), width));
}

void RecordingSurface::SetPenMode(PenMode mode) {
  pen.mode = mode;
  calls.push_back("PenMode " + std::to_string(static_cast<int>(mode)));
}

void RecordingSurface::SetBrush(Rgb colour, bool solid) {
  brush = {colour, solid};
  calls.push_back("Brush " + Hex(colour) + (solid ? " solid" : " clear"));
}

void RecordingSurface::SetFontColor(Rgb colour) {
  fontColour = colour;
  calls.push_back("FontColor " + Hex(colour));
}

void RecordingSurface::SetFontHeight(int height) {
  fontHeight = height;
  calls.push_back("FontHeight " + std::to_string(height));
}

void RecordingSurface::MoveTo(int x, int y) {
  current = {x, y};
  calls.push_back("MoveTo " + Point(x, y));
}

void RecordingSurface::LineTo(int x, int y) {
  // The line starts at the current position, which must be read before it moves to the new end;
  // successive calls thus chain.
  lines.push_back({current, {x, y}, pen});
  current = {x, y};
  calls.push_back("LineTo " + Point(x, y));
}

void RecordingSurface::Polygon(const Pixel* points, int count) {
  DrawnPolygon p{{points, points + count}, pen, brush};
  std::string call = "Polygon ";
  for (int i = 0; i < count; ++i) {
    if (i > 0) call += ", ";
    call += Point(points[i].x, points[i].y);
  }
  polygons.push_back(std::move(p));
  calls.push_back(std::move(call));
}

void RecordingSurface::Ellipse(int x1, int y1, int x2, int y2) {
  ellipses.push_back({x1, y1, x2, y2, pen, brush});
  calls.push_back("Ellipse " + Point(x1, y1) + " " + Point(x2, y2));
}

void RecordingSurface::TextOut(int x, int y, std::string_view cp1252) {
  // The bytes are kept in their own encoding, so expected texts must be given in CP1252, not
  // UTF-8.
  texts.push_back({x, y, std::string(cp1252), fontColour, fontHeight});
  calls.push_back("TextOut " + Point(x, y) + " " + std::string(cp1252));
}

}  // namespace vorn::test
