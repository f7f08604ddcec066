/*
 * Stamps tiles with a rising figure number and answers whether a box was written since a given
 * number by comparing stamps. Writing and asking clip the box through the same helper, so they
 * agree on the tiles. A separate number covers the whole bitmap without stamping every tile.
 */
#include "picture/touch_map.h"

#include <algorithm>

namespace vorn {

PixelBox Union(const PixelBox& a, const PixelBox& b) {
  // An empty box is skipped because its corners, 0 and -1 by default, would stretch the result
  // towards the origin.
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

void TouchMap::Reset(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  columns_ = (width_ >> TileShift) + 1;
  rows_ = (height_ >> TileShift) + 1;
  tiles_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0);
  // The counter goes on rather than restarting, so numbers taken before the reset count as
  // outdated.
  all_ = ++last_;
}

bool TouchMap::Tiles(PixelBox box, int& x1, int& y1, int& x2, int& y2) const {
  const int left = std::max(box.left, 0);
  const int top = std::max(box.top, 0);
  const int right = std::min(box.right, width_ - 1);
  const int bottom = std::min(box.bottom, height_ - 1);
  if (left > right || top > bottom) return false;
  x1 = left >> TileShift;
  y1 = top >> TileShift;
  x2 = right >> TileShift;
  y2 = bottom >> TileShift;
  return true;
}

std::uint64_t TouchMap::Touch(PixelBox box) {
  ++last_;
  int x1, y1, x2, y2;
  // A box wholly outside still uses up a number.
  if (!Tiles(box, x1, y1, x2, y2)) return last_;
  for (int y = y1; y <= y2; ++y) {
    std::uint64_t* row = tiles_.data() + static_cast<std::size_t>(y) * columns_;
    std::fill(row + x1, row + x2 + 1, last_);
  }
  return last_;
}

void TouchMap::TouchAll() {
  all_ = ++last_;
}

bool TouchMap::UntouchedSince(PixelBox box, std::uint64_t since) const {
  if (all_ > since) return false;
  int x1, y1, x2, y2;
  if (!Tiles(box, x1, y1, x2, y2)) return true;
  for (int y = y1; y <= y2; ++y) {
    const std::uint64_t* row = tiles_.data() + static_cast<std::size_t>(y) * columns_;
    for (int x = x1; x <= x2; ++x)
      if (row[x] > since) return false;
  }
  return true;
}

}  // namespace vorn
