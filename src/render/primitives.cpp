/*
 * Turns the drawing requests of the symbol drawers into calls on the surface that DrawState points
 * to at that moment. With no surface, nothing is drawn, though the colour is still recorded. Lines
 * and texts go on in circuit units with the zoom, so the surface decides how to round them, while
 * circles and filled squares are scaled here. Pen, brush and font are state shared by all callers:
 * a filled square leaves the colour black and a dashed line leaves the pen solid, so a caller that
 * needs another setting afterwards must set it again.
 */
#include "render/primitives.h"

#include <cmath>
#include <numbers>

#include "render/pixel_rounding.h"

namespace vorn {

void SetDrawColor(DrawState& d, Rgb colour) {
  d.DrawColor = colour;
  if (Surface* s = d.DrawSurface) {
    s->SetPenColor(colour);
    s->SetFontColor(colour);
  }
}

void SetPenStyle(DrawState& d, PenStyle style, int width) {
  if (Surface* s = d.DrawSurface) s->SetPenStyle(style, width);
}

void SetPenMode(DrawState& d, PenMode mode) {
  if (Surface* s = d.DrawSurface) s->SetPenMode(mode);
}

void SetFontHeight(DrawState& d, int height) {
  if (Surface* s = d.DrawSurface) s->SetFontHeight(height);
}

int FontHeight(const DrawState& d) {
  return d.DrawSurface ? d.DrawSurface->FontHeight() : 0;
}

void DrawLine(DrawState& d, float x1, float y1, float x2, float y2) {
  if (Surface* s = d.DrawSurface) s->Line(x1, y1, x2, y2, d.ZoomFactor);
}

void DrawRect(DrawState& d, float x1, float y1, float x2, float y2) {
  DrawLine(d, x1, y1, x1, y2);
  DrawLine(d, x2, y1, x2, y2);
  DrawLine(d, x1, y1, x2, y1);
  DrawLine(d, x1, y2, x2, y2);
}

// The pen comes back solid at width 0, whatever style and width it had before.
void DrawDashLine(DrawState& d, float x1, float y1, float x2, float y2) {
  SetPenStyle(d, PenStyle::DashDot, 0);
  DrawLine(d, x1, y1, x2, y2);
  SetPenStyle(d, PenStyle::Solid, 0);
}

void DrawCircle(DrawState& d, float x, float y, float r) {
  const float z = d.ZoomFactor;
  // The box is scaled here because DrawEllipse takes pixels: a radius of 5 at zoom 1.1 gives a box
  // 11 pixels wide.
  DrawEllipse(d, Single((x - r) * z), Single((y - r) * z), Single((x + r) * z),
              Single((y + r) * z));
}

void DrawEllipse(DrawState& d, float x1, float y1, float x2, float y2) {
  if (Surface* s = d.DrawSurface) s->EllipseInBox(x1, y1, x2, y2);
}

// Draws the arc as 20 chords between two angles in degrees. Zero points right and larger angles
// turn anticlockwise, since the sine is subtracted from a y that grows downwards. From 0 to 90,
// each chord spans 4.5 degrees.
void DrawArc(DrawState& d, float cx, float cy, float a0, float a1, float r) {
  constexpr double DegreesToRadians = std::numbers::pi / 180.0;
  const float t0 = Single(a0 * DegreesToRadians);
  const float t1 = Single(a1 * DegreesToRadians);
  const float step = Single((static_cast<double>(t1) - t0) / 20.0);
  auto pointX = [&](double t) { return Single(cx + static_cast<double>(r) * std::cos(t)); };
  auto pointY = [&](double t) { return Single(cy - static_cast<double>(r) * std::sin(t)); };
  float px = pointX(t0);
  float py = pointY(t0);
  for (int i = 1; i <= 20; ++i) {
    // Worked out from the start angle each time, so rounding errors don't add up from chord to
    // chord.
    const double t = t0 + i * static_cast<double>(step);
    const float nx = pointX(t);
    const float ny = pointY(t);
    DrawLine(d, px, py, nx, ny);
    px = nx;
    py = ny;
  }
}

void DrawText(DrawState& d, std::int16_t x, std::int16_t y, std::string_view cp1252) {
  if (Surface* s = d.DrawSurface) s->Text(x, y, d.ZoomFactor, cp1252);
}

void BeginGroup(DrawState& d) {
  if (Surface* s = d.DrawSurface) s->BeginGroup();
}

void EndGroup(DrawState& d) {
  if (Surface* s = d.DrawSurface) s->EndGroup();
}

bool ShowsDrawingAids(const DrawState& d) {
  return !d.DrawSurface || d.DrawSurface->ShowsDrawingAids();
}

namespace {

// The filled squares of FillDot and FillMarker: they paint on every surface,
// the SVG's too, which passes them to the surface underneath.
void FillSquare(DrawState& d, Rgb colour, float x, float y, float half) {
  // The polygon is outlined with the pen, so the pen takes the same colour as the brush.
  SetDrawColor(d, colour);
  Surface* s = d.DrawSurface;
  if (s) {
    s->SetBrush(colour, true);
    const float z = d.ZoomFactor;
    // Each edge is rounded on its own: a dot at x = 10 and zoom 1.1 runs from 9.9 to 12.1, hence
    // from pixel 10 to 12.
    const int left = ToPixel(x - half, z);
    const int right = ToPixel(x + half, z);
    const int top = ToPixel(y - half, z);
    const int bottom = ToPixel(y + half, z);
    const Pixel corners[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    s->Polygon(corners, 4);
    s->SetBrush(colour, false);
  }
  SetDrawColor(d, Black);
}

}  // namespace

void FillDot(DrawState& d, Rgb colour, float x, float y) {
  FillSquare(d, colour, x, y, 1.0f);
}

void FillMarker(DrawState& d, Rgb colour, float x, float y) {
  FillSquare(d, colour, x, y, 2.0f);
}

// Paints white rows over the whole width and leaves the draw colour white. It calls MoveTo and
// LineTo directly, because DrawLine would scale by the zoom and add every row to an SVG as a
// figure.
void ClearDrawing(DrawState& d) {
  SetDrawColor(d, White);
  Surface* s = d.DrawSurface;
  if (!s) return;
  // The height is taken as a signed 16-bit value, and the last row drawn is
  // the one just below the image, which the clipping drops.
  const int h = static_cast<std::int16_t>(s->Height());
  const int w = s->Width();
  for (int r = 0; r <= h; ++r) {
    s->MoveTo(0, r);
    s->LineTo(w, r);
  }
}

}  // namespace vorn
