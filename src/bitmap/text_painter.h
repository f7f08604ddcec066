// What a bitmap without Qt asks of the platform to draw a text: its letters
// laid out in the drawing's font.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace vorn {

// How the platform lays out a text: its letters as covered pixels, relative
// to the text's top-left corner, and the metrics the box of a text needs.
struct TextLayout {
  int advance = 0;     // width of the text's box (horizontal advance), pixels
  int lineHeight = 0;  // ascent + descent, pixels: the height of the text's box
  int ascent = 0;
  // The letters' covered pixels: a box relative to the text's top-left corner
  // (it may start left of or above it), row-major, one byte per pixel, nonzero = covered.
  int maskLeft = 0, maskTop = 0, maskWidth = 0, maskHeight = 0;
  std::vector<std::uint8_t> covered;
};

class TextPainter {
 public:
  virtual ~TextPainter() = default;
  // The layout of `utf8` in the drawing's font at `pixelSize` pixels (the em size).
  virtual TextLayout Layout(std::string_view utf8, int pixelSize) = 0;
};

}  // namespace vorn
