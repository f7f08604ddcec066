// Where drawing goes: the drawing bitmap, a metafile, or a recorder in tests.
// All coordinates are pixels; texts are Windows-1252 bytes.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/records.h"

namespace vorn {

enum class PenStyle : std::uint8_t { Solid = 0, Dot = 2, DashDot = 3 };
enum class PenMode : std::uint8_t { Invert = 3, Copy = 4 };

// The tallest font height a drawing is drawn with, either sign: several times
// the height of the drawing, far above any text size the program makes.
inline constexpr int MaxFontHeight = 2000;

// The size of the drawing in pixels: the window's image, the bitmap the
// picture exports write.
inline constexpr int DrawingWidth = 797;
inline constexpr int DrawingHeight = 551;

// A pixel of the drawing, or of the screen where the pointer is.
struct Pixel {
  int x;
  int y;
};

class Surface {
 public:
  virtual ~Surface() = default;

  virtual void SetPenColor(Rgb colour) = 0;
  // Widths 0 and 1 both give a one-pixel line.
  virtual void SetPenStyle(PenStyle style, int width) = 0;
  virtual void SetPenMode(PenMode mode) = 0;
  virtual void SetBrush(Rgb colour, bool solid) = 0;
  virtual void SetFontColor(Rgb colour) = 0;
  // Height of the character cell in pixels; negative values mean the same size.
  virtual void SetFontHeight(int height) = 0;
  virtual int FontHeight() const = 0;

  virtual void MoveTo(int x, int y) = 0;
  // Draws from the current point to (x, y), the end pixel excluded, and moves there.
  virtual void LineTo(int x, int y) = 0;
  // Fills the polygon with the brush and outlines it with the pen.
  virtual void Polygon(const Pixel* points, int count) = 0;
  // The ellipse inscribed in the box, outlined with the pen, filled with the brush.
  virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
  // Text with its top-left corner at (x, y), in the font colour.
  virtual void TextOut(int x, int y, std::string_view cp1252) = 0;

  virtual int Width() const = 0;
  virtual int Height() const = 0;

  // The figures of the drawing primitives as they come, before anything is
  // rounded to pixels. A surface of pixels keeps these defaults, which round
  // each position to the nearest pixel (halves to even) and draw with the
  // calls above; the SVG surface writes the figures as they are.
  //
  // A line between two points in circuit units, at `zoom` pixels per unit.
  virtual void Line(float x1, float y1, float x2, float y2, float zoom);
  // The ellipse inscribed in a box given in pixels.
  virtual void EllipseInBox(float x1, float y1, float x2, float y2);
  // Text with its top-left corner at (x, y) in circuit units, at `zoom`.
  virtual void Text(std::int16_t x, std::int16_t y, float zoom, std::string_view cp1252);

  // The figures of one symbol, between these two calls, form a group; only a
  // surface that keeps figures (SVG) keeps groups.
  virtual void BeginGroup() {}
  virtual void EndGroup() {}
  // Whether the surface shows the drawing aids that belong to no symbol (the
  // dotted reach of a cylinder's rod); a file of figures leaves them out.
  virtual bool ShowsDrawingAids() const { return true; }

  // Whether drawing figures again, exactly as they were just drawn, over the
  // picture they left would change nothing, so that the repeat may be left
  // out: true for a bitmap painting in copy mode; false for a surface that
  // keeps the calls themselves (a metafile, a recorder) or that inverts.
  virtual bool RepeatsChangeNothing() const { return false; }
};

}  // namespace vorn
