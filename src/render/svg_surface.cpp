#include "render/svg_surface.h"

#include <cmath>
#include <cstdlib>

#include "render/pixel_rounding.h"
#include "render/svg_text.h"

namespace vorn {

void SvgSurface::Line(float x1, float y1, float x2, float y2, float zoom) {
  // Each product is rounded to single precision, not to a pixel.
  AppendLine("   <line x1= \"" + FormatNumber(x1 * zoom) + "\" y1= \"" + FormatNumber(y1 * zoom) +
             "\" x2 =\"" + FormatNumber(x2 * zoom) + "\" y2= \"" + FormatNumber(y2 * zoom) +
             "\"  stroke=\"black\"    />");
}

void SvgSurface::EllipseInBox(float x1, float y1, float x2, float y2) {
  const double dx1 = x1, dy1 = y1, dx2 = x2, dy2 = y2;
  AppendLine("   <ellipse cx= \"" + FormatNumber(Single((dx1 + dx2) / 2)) + "\" cy= \"" +
             FormatNumber(Single((dy1 + dy2) / 2)) + "\" rx = \"" +
             FormatNumber(Single(std::fabs(dx2 - dx1) / 2)) + "\" ry= \"" +
             FormatNumber(Single(std::fabs(dy2 - dy1) / 2)) +
             "\"  fill=\"none\" stroke=\"black\"  stroke-width=\"1\"  />");
}

void SvgSurface::Text(std::int16_t x, std::int16_t y, float, std::string_view cp1252) {
  // The position is not zoomed; the baseline sits one font height below the
  // top edge the screen draws at.
  const int h = std::abs(FontHeight());
  AppendLine("   <text x= \"" + FormatNumber(x) + "\" y= \"" +
             FormatNumber(static_cast<float>(y + h)) + "\" style=\"font-size:" +
             FormatInt(static_cast<std::int16_t>(h)) + "\">" + XmlEscape(cp1252) + "</text>");
}

}  // namespace vorn
