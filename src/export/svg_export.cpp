/*
 * Builds the SVG text as a list of lines and joins them into the bytes of the file. SvgFileBytes
 * sets up a fresh drawing state at zoom 1, appends the header, lets DrawCircuit add the elements
 * through the SVG surface, and closes the document. The header must come before the body, since
 * both append to the same list. The time and extension helpers work on their arguments alone.
 */
#include "export/svg_export.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "render/blank_surface.h"
#include "render/redraw.h"
#include "render/svg_text.h"

namespace vorn {

namespace {

// The page the header declares, whatever the window or the circuit's extent.
constexpr std::int16_t PageWidth = 800;
constexpr std::int16_t PageHeight = 600;

}  // namespace

void AppendSvgHeader(SvgSurface& svg, std::string_view timeText) {
  const std::string w = FormatInt(PageWidth);
  const std::string h = FormatInt(PageHeight);
  svg.AppendLine("<?xml version =\"1.0\" encoding=\"ISO-8859-1\" standalone=\"no\" ?>");
  svg.AppendLine("<!-- SVG  genere par Vorn : Oruk");
  svg.AppendLine(" Date       : " + std::string(timeText));
  svg.AppendLine("-->");
  svg.AppendLine("<svg width=\"" + w + "\" height=\"" + h + "\" viewbox=\"0 0 " + w + " " + h +
                 "\" xmlns=\"http://www.w3.org/2000/svg\">");
}

// The inner block ends the redirection of `d` once the drawing is done; the closing tag is then
// appended to `svg` directly.
void AppendSvgBody(const Circuit& c, DrawState& d, SvgSurface& svg) {
  {
    DrawSurfaceScope scope(d, &svg);
    DrawCircuit(c, d, true);
  }
  svg.AppendLine("</svg>");
}

std::string SvgFileBytes(const Circuit& c, std::string_view timeText) {
  // The texts take their height from the surface under the SVG.
  BlankSurface blank;
  SvgSurface svg(blank);
  DrawState d;
  d.ZoomFactor = 1.0f;
  AppendSvgHeader(svg, timeText);
  AppendSvgBody(c, d, svg);
  return JoinCrLf(svg.Lines());
}

std::string JoinCrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

// Half a day, 0.5, gives 43200 seconds and "12:00:00". Values outside 0 to 1 are clamped, and NaN
// or infinity gives "00:00:00".
std::string FormatTimeOfDay(double dayFraction) {
  constexpr long long SecondsPerDay = 24 * 60 * 60;
  // Whole seconds of the time rounded to the millisecond, as a clock shows it.
  long long seconds = 0;
  if (std::isfinite(dayFraction)) {
    // Rounding to milliseconds before cutting to seconds absorbs floating-point error: 3599.9999 s
    // becomes 3600000 ms and shows 01:00:00, while 3599.9 s still shows 00:59:59.
    seconds = std::llround(std::clamp(dayFraction, 0.0, 1.0) * SecondsPerDay * 1000) / 1000;
  }
  // A fraction of 1.0 gives 86400, which would print as 24:00:00; it is held at 23:59:59.
  seconds = std::clamp(seconds, 0LL, SecondsPerDay - 1);
  const int s = static_cast<int>(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
  return text;
}

std::string ChangeFileExtension(const std::string& path, std::string_view extension) {
  // Searching for the slash too keeps a dot in a folder name from counting: "a.b/plan" becomes
  // "a.b/plan.svg", and "a/plan.cir" becomes "a/plan.svg".
  const std::size_t mark = path.find_last_of("./");
  const std::size_t stem = mark != std::string::npos && path[mark] == '.' ? mark : path.size();
  return path.substr(0, stem) + std::string(extension);
}

}  // namespace vorn
