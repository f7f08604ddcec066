// The plain-memory bitmap beside the desktop's: their pixels side by side,
// and which pixels of one have no match near them in the other.
#pragma once

#include <QImage>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bitmap/bitmap_surface.h"

namespace vorn::test {

// The pixels of a picture, row by row, 0xFFRRGGBB.
struct PixelPicture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

inline PixelPicture PictureOf(const BitmapSurface& s) {
  const std::size_t n = static_cast<std::size_t>(s.Width()) * static_cast<std::size_t>(s.Height());
  return {s.Width(), s.Height(), std::vector<std::uint32_t>(s.Pixels(), s.Pixels() + n)};
}

inline PixelPicture PictureOf(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  PixelPicture p{rgb.width(), rgb.height(), {}};
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(rgb.constScanLine(y));
    p.pixels.insert(p.pixels.end(), row, row + rgb.width());
  }
  return p;
}

inline int DifferingPixels(const PixelPicture& a, const PixelPicture& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
  return n;
}

inline std::string Describe(int x, int y) {
  return std::to_string(x) + "," + std::to_string(y);
}

// A pixel of `a` for which `chosen` holds but no pixel of `b` within one
// pixel, across or diagonally, for which it holds; nothing when every such
// pixel has one near it.
template <class Chosen>
std::optional<std::string> StrayPixel(const PixelPicture& a, const PixelPicture& b, Chosen chosen) {
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      if (!chosen(a.At(x, y))) continue;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx)
          near = b.Inside(x + dx, y + dy) && chosen(b.At(x + dx, y + dy));
      if (!near) return Describe(x, y);
    }
  return std::nullopt;
}

}  // namespace vorn::test
