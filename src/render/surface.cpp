/*
 * Default figures for surfaces of pixels: each position is rounded on its own and passed to the
 * whole-pixel calls, so lines sharing an end point meet at the same pixel.
 */
#include "render/surface.h"

#include "render/pixel_rounding.h"

namespace vorn {

void Surface::Line(float x1, float y1, float x2, float y2, float zoom) {
  MoveTo(ToPixel(x1, zoom), ToPixel(y1, zoom));
  LineTo(ToPixel(x2, zoom), ToPixel(y2, zoom));
}

void Surface::EllipseInBox(float x1, float y1, float x2, float y2) {
  Ellipse(RoundPixel(x1), RoundPixel(y1), RoundPixel(x2), RoundPixel(y2));
}

void Surface::Text(std::int16_t x, std::int16_t y, float zoom, std::string_view cp1252) {
  TextOut(ToPixel(x, zoom), ToPixel(y, zoom), cp1252);
}

}  // namespace vorn
