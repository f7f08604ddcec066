/*
 * Writes lists of pixels found beforehand into a bitmap's memory, either in two colours or by
 * inverting what is there. Nothing is clipped here, so each pixel must already lie on the grid.
 */
#include "bitmap/figure_pixels.h"

#include <algorithm>
#include <utility>

namespace vorn {

void PaintCopy(const PixelGrid& grid, const FigurePixels& figure, std::uint32_t fill,
               std::uint32_t outline) {
  for (const Pixel& p : figure.fill) grid.bits[p.y * grid.stride + p.x] = fill;
  for (const Pixel& p : figure.outline) grid.bits[p.y * grid.stride + p.x] = outline;
}

void PaintInverted(const PixelGrid& grid, const FigurePixels& figure) {
  // Outline and fill may share pixels.
  std::vector<Pixel> all = figure.fill;
  all.insert(all.end(), figure.outline.begin(), figure.outline.end());
  auto key = [](const Pixel& p) { return std::pair(p.y, p.x); };
  // Inverting a pixel twice would restore it, so duplicates must go; std::unique drops only
  // neighbours, hence the sort by row, then column.
  std::sort(all.begin(), all.end(),
            [&](const Pixel& a, const Pixel& b) { return key(a) < key(b); });
  all.erase(std::unique(all.begin(), all.end(),
                        [&](const Pixel& a, const Pixel& b) { return key(a) == key(b); }),
            all.end());
  for (const Pixel& p : all) {
    std::uint32_t& pixel = grid.bits[p.y * grid.stride + p.x];
    pixel = Inverted(pixel);
  }
}

}  // namespace vorn
