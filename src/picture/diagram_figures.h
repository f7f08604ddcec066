// The figures of a displacement-step diagram as its drawing made them, kept
// so that a picture too large to hold whole can be painted a band of rows at
// a time, each band from the figures that reach it.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "diagram/diagram_canvas.h"

namespace vorn {

class DiagramFigures final : public DiagramCanvas {
 public:
  void Polyline(std::span<const Pixel> points, Rgb colour, int width, bool dotted,
                std::string_view role) override;
  void FilledPolygon(std::span<const Pixel> points, Rgb colour) override;
  void Text(int x, int y, std::string_view cp1252, Rgb colour) override;

  // Draws on `canvas`, in the order they came, the figures that may paint a
  // pixel in rows top to top + rows - 1, moved up by `top`. Each figure sets
  // every setting it paints with, so leaving out the others changes nothing.
  void DrawRows(DiagramCanvas& canvas, int top, int rows) const;

 private:
  enum class Kind { Polyline, Polygon, Text };
  struct Figure {
    Kind kind;
    std::vector<Pixel> points;  // a text's top-left corner alone
    std::string text;           // a polyline's role, a text's characters
    Rgb colour;
    int width = 0;
    bool dotted = false;
    int top = 0;  // the rows it may paint, both included
    int bottom = 0;
  };
  void Add(Kind kind, std::span<const Pixel> points, std::string_view text, Rgb colour, int width,
           bool dotted, int above, int below);

  std::vector<Figure> figures_;
};

}  // namespace vorn
