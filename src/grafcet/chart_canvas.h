// Where the chart is drawn: the few figures it is made of, painted on a
// drawing surface (a window, a picture, the lesson sheet) or written as SVG.
// Positions are the chart's pixels (chart_layout.h).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "model/records.h"
#include "render/surface.h"

namespace vorn {

class ChartCanvas {
 public:
  virtual ~ChartCanvas() = default;

  // An open line one pixel wide through the points, both ends included.
  // `role` says what it draws ("step", "initial", "action", "link",
  // "link-up", "selection", "parallel", "edge"); the SVG keeps it as the
  // element's class.
  virtual void Polyline(std::span<const Pixel> points, Rgb colour, std::string_view role) = 0;
  // A closed figure filled with `colour` ("transition", "arrow", "edge").
  virtual void FilledPolygon(std::span<const Pixel> points, Rgb colour, std::string_view role) = 0;
  // A filled disc: the token of an active step.
  virtual void Disc(Pixel centre, int radius, Rgb colour, std::string_view role) = 0;
  // Text with its top-left corner at (x, y), at a font of `pixels` (the
  // character size).
  virtual void Text(int x, int y, int pixels, std::string_view cp1252, Rgb colour,
                    std::string_view role) = 0;
};

// Paints on a surface, with the chart's corner at `origin`, on what is
// already there (the caller clears it).
class SurfaceChartCanvas final : public ChartCanvas {
 public:
  SurfaceChartCanvas(Surface& s, Pixel origin) : s_(s), origin_(origin) {}

  void Polyline(std::span<const Pixel> points, Rgb colour, std::string_view role) override;
  void FilledPolygon(std::span<const Pixel> points, Rgb colour, std::string_view role) override;
  void Disc(Pixel centre, int radius, Rgb colour, std::string_view role) override;
  void Text(int x, int y, int pixels, std::string_view cp1252, Rgb colour,
            std::string_view role) override;

 private:
  Surface& s_;
  Pixel origin_;
};

// Builds an SVG document of the given size on a white background. Strokes
// run through the middle of the pixels a surface paints.
class SvgChartCanvas final : public ChartCanvas {
 public:
  SvgChartCanvas(int width, int height);

  void Polyline(std::span<const Pixel> points, Rgb colour, std::string_view role) override;
  void FilledPolygon(std::span<const Pixel> points, Rgb colour, std::string_view role) override;
  void Disc(Pixel centre, int radius, Rgb colour, std::string_view role) override;
  void Text(int x, int y, int pixels, std::string_view cp1252, Rgb colour,
            std::string_view role) override;

  // The document, UTF-8, closed.
  std::string Bytes() const { return body_ + "</svg>\n"; }

 private:
  std::string body_;
};

}  // namespace vorn
