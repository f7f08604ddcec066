// The drawing as SVG: each line, ellipse and text figure becomes one SVG
// element on a line of its own, each symbol's group a "<g>" and a "</g>" line,
// and the drawing aids are left out. Everything else (the pen, the brush, the
// font, the filled squares and the clearing) still paints the surface
// underneath: the drawing bitmap while the window exports, a blank surface
// otherwise. The texts take their height from it.
#pragma once

#include <string>
#include <vector>

#include "render/surface.h"

namespace vorn {

class SvgSurface final : public Surface {
 public:
  explicit SvgSurface(Surface& under) : under_(under) {}

  // A line that is no figure, such as the file's header or closing tag.
  void AppendLine(std::string line) { lines_.push_back(std::move(line)); }
  // Every line so far, in order, Windows-1252 bytes.
  const std::vector<std::string>& Lines() const { return lines_; }

  void Line(float x1, float y1, float x2, float y2, float zoom) override;
  void EllipseInBox(float x1, float y1, float x2, float y2) override;
  void Text(std::int16_t x, std::int16_t y, float zoom, std::string_view cp1252) override;
  void BeginGroup() override { AppendLine("<g>"); }
  void EndGroup() override { AppendLine("</g>"); }
  bool ShowsDrawingAids() const override { return false; }

  void SetPenColor(Rgb colour) override { under_.SetPenColor(colour); }
  void SetPenStyle(PenStyle style, int width) override { under_.SetPenStyle(style, width); }
  void SetPenMode(PenMode mode) override { under_.SetPenMode(mode); }
  void SetBrush(Rgb colour, bool solid) override { under_.SetBrush(colour, solid); }
  void SetFontColor(Rgb colour) override { under_.SetFontColor(colour); }
  void SetFontHeight(int height) override { under_.SetFontHeight(height); }
  int FontHeight() const override { return under_.FontHeight(); }
  void MoveTo(int x, int y) override { under_.MoveTo(x, y); }
  void LineTo(int x, int y) override { under_.LineTo(x, y); }
  void Polygon(const Pixel* points, int count) override { under_.Polygon(points, count); }
  void Ellipse(int x1, int y1, int x2, int y2) override { under_.Ellipse(x1, y1, x2, y2); }
  void TextOut(int x, int y, std::string_view cp1252) override { under_.TextOut(x, y, cp1252); }
  int Width() const override { return under_.Width(); }
  int Height() const override { return under_.Height(); }

 private:
  Surface& under_;
  std::vector<std::string> lines_;
};

}  // namespace vorn
