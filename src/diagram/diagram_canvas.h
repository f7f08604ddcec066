// Where the displacement-step diagram is drawn: the few figures it is made
// of, painted on a drawing surface (the window, a PNG) or written as SVG.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "render/surface.h"

namespace vorn {

class DiagramCanvas {
 public:
  virtual ~DiagramCanvas() = default;

  // An open polyline. `role` says what it shows ("stroke" for a cylinder's
  // stroke, "valve", "button", "switch", "memory", "sequencer", "timer",
  // "counter", "grafcet", "grid", "current"); the SVG keeps it as the element's class.
  virtual void Polyline(std::span<const Pixel> points, Rgb colour, int width, bool dotted,
                        std::string_view role) = 0;
  // A closed figure filled with `colour`.
  virtual void FilledPolygon(std::span<const Pixel> points, Rgb colour) = 0;
  // Text with its top-left corner at (x, y), DiagramTextHeight pixels high.
  virtual void Text(int x, int y, std::string_view cp1252, Rgb colour) = 0;
};

inline constexpr int DiagramTextHeight = 13;

// Paints on a surface, which the caller has cleared to white.
class SurfaceCanvas final : public DiagramCanvas {
 public:
  explicit SurfaceCanvas(Surface& s) : s_(s) {}

  void Polyline(std::span<const Pixel> points, Rgb colour, int width, bool dotted,
                std::string_view role) override;
  void FilledPolygon(std::span<const Pixel> points, Rgb colour) override;
  void Text(int x, int y, std::string_view cp1252, Rgb colour) override;

 private:
  Surface& s_;
};

// Builds an SVG document of the given size on a white background.
class SvgCanvas final : public DiagramCanvas {
 public:
  SvgCanvas(int width, int height);

  void Polyline(std::span<const Pixel> points, Rgb colour, int width, bool dotted,
                std::string_view role) override;
  void FilledPolygon(std::span<const Pixel> points, Rgb colour) override;
  void Text(int x, int y, std::string_view cp1252, Rgb colour) override;

  // The document, UTF-8, closed.
  std::string Bytes() const { return body_ + "</svg>\n"; }

 private:
  std::string body_;
};

}  // namespace vorn
