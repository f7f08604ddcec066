// When each part of the bitmap was last written: the bitmap is cut into
// square tiles, each holding the number of the last figure that wrote into it
// (figures are numbered as they are painted). A box of pixels is untouched
// since figure n when no tile it overlaps holds a number above n. Tiles make
// the answer cautious, never wrong: a write next to the box but in one of its
// tiles counts as a write into it.
#pragma once

#include <cstdint>
#include <vector>

namespace vorn {

// A box of pixels, both corners included; empty when left > right or top > bottom.
struct PixelBox {
  int left = 0, top = 0, right = -1, bottom = -1;
  bool Empty() const { return left > right || top > bottom; }
};

// The smallest box holding both.
PixelBox Union(const PixelBox& a, const PixelBox& b);

class TouchMap {
 public:
  // The map of a width x height bitmap, untouched.
  void Reset(int width, int height);
  // A new figure writes into the box (clipped to the bitmap): it gets the next
  // number, which is returned.
  std::uint64_t Touch(PixelBox box);
  // Anything anywhere may have been written.
  void TouchAll();
  // The number of the last figure, 0 before the first.
  std::uint64_t Last() const { return last_; }
  // Whether no figure after `since` wrote into the box.
  bool UntouchedSince(PixelBox box, std::uint64_t since) const;

 private:
  static constexpr int TileShift = 4;  // tiles of 16 x 16 pixels

  // The tiles a box overlaps, clipped; false when none.
  bool Tiles(PixelBox box, int& x1, int& y1, int& x2, int& y2) const;

  int width_ = 0, height_ = 0;
  int columns_ = 0, rows_ = 0;
  std::vector<std::uint64_t> tiles_;
  std::uint64_t last_ = 0;
  std::uint64_t all_ = 0;  // the last figure that may have written anywhere
};

}  // namespace vorn
