// What a figure covers, found before it is painted: the figures whose pixels
// a bitmap cannot paint as it traces them (an ellipse, a text, an inverted
// polygon), kept as lists of pixels already clipped to the bitmap.
#pragma once

#include <cstdint>
#include <vector>

#include "bitmap/pixel_grid.h"
#include "render/surface.h"

namespace vorn {

// Beyond this a coordinate is only the product of damaged data: an ellipse
// reaching it is left out rather than laid out.
inline constexpr int FigureLimit = 1 << 22;

inline bool InsideFigureLimit(int v) {
  return v > -FigureLimit && v < FigureLimit;
}

// The pixels of a figure, in the order they are painted.
struct FigurePixels {
  std::vector<Pixel> fill;     // painted with the brush
  std::vector<Pixel> outline;  // painted with the pen, over the fill
};

// The fill in one colour, then the outline over it in the other.
void PaintCopy(const PixelGrid& grid, const FigurePixels& figure, std::uint32_t fill,
               std::uint32_t outline);

// Every pixel the figure covers, fill and outline together, inverted exactly
// once, so that the same figure drawn twice restores the picture.
void PaintInverted(const PixelGrid& grid, const FigurePixels& figure);

}  // namespace vorn
