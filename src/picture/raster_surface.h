// The drawing bitmap: a surface that paints into a QImage of the drawing's
// size with the pixel rules of the drawing:
// - a line covers the pixels from its start up to, not including, its end, so a
//   zero-length line paints nothing and the segments of a polyline meet without
//   overlapping;
// - pen widths 0 and 1 paint one pixel per step; width 2 paints the pixel and its
//   neighbour below (lines closer to horizontal) or to the right (lines closer to
//   vertical), like a two-pixel pen; dotted (3 on, 3 off) and dash-dot (9 on,
//   6 off, 3 on, 6 off) patterns apply to thin pens and restart with every line,
//   the gaps leave the picture untouched; a two-pixel pen is always solid;
// - in invert mode every pixel a figure covers (outline and fill together) is
//   inverted exactly once, so drawing the same figure twice restores the picture;
//   texts are always painted in copy mode;
// - whatever falls outside the bitmap is clipped.
// Colours are Windows RGB values 0x00BBGGRR; texts are Windows-1252 bytes.
#pragma once

#include <QFont>
#include <QImage>
#include <compare>
#include <cstddef>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bitmap/figure_pixels.h"
#include "bitmap/pixel_grid.h"
#include "picture/drawing_font.h"
#include "render/surface.h"

namespace vorn {

class RasterSurface : public Surface {
 public:
  // A white bitmap with a black solid pen in copy mode, a solid white brush and
  // the default font height.
  explicit RasterSurface(int width = DrawingWidth, int height = DrawingHeight);

  // The image may be changed or replaced through this, never through a
  // reference kept from an earlier call: the surface looks at its size again
  // after each call.
  QImage& Image() {
    grid_ = {};
    return image_;
  }
  const QImage& Image() const { return image_; }

  void SetPenColor(Rgb colour) override { penColour_ = colour; }
  void SetPenStyle(PenStyle style, int width) override;
  void SetPenMode(PenMode mode) override { penMode_ = mode; }
  void SetBrush(Rgb colour, bool solid) override;
  void SetFontColor(Rgb colour) override { fontColour_ = colour; }
  void SetFontHeight(int height) override { fontHeight_ = height; }
  int FontHeight() const override { return fontHeight_; }

  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Polygon(const Pixel* points, int count) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void TextOut(int x, int y, std::string_view cp1252) override;

  int Width() const override { return image_.width(); }
  int Height() const override { return image_.height(); }
  bool RepeatsChangeNothing() const override { return penMode_ == PenMode::Copy; }

  // Whether the bitmap holds every figure drawn on it: false when the memory
  // for the image itself, or for laying out a figure (a text, an ellipse, a
  // polygon), was refused, so that a picture made from it would lack parts.
  bool Complete() const { return !image_.isNull() && !incomplete_; }

 private:
  using Coverage = FigurePixels;

  // What an ellipse covers, kept for the ellipses drawn again and again.
  struct EllipseKey {
    int left, top, width, height;
    int imageWidth, imageHeight;
    bool wide;
    PenStyle style;
    bool filled;
    auto operator<=>(const EllipseKey&) const = default;
  };
  static constexpr std::size_t MaxKeptEllipses = 1024;
  static constexpr std::size_t MaxKeptEllipsePixels = 4096;
  // Nothing when the memory for laying it out is refused.
  static std::optional<Coverage> EllipseCoverage(const EllipseKey& ellipse);

  // What a text covers: its box, when the brush is solid, and its letters.
  struct TextKey {
    int x, y, fontHeight;
    bool filled;
    int imageWidth, imageHeight;
    std::string text;
    auto operator<=>(const TextKey&) const = default;
  };
  static constexpr std::size_t MaxKeptTexts = 512;
  static constexpr std::size_t MaxKeptTextPixels = 8192;
  // Nothing when the memory for laying it out is refused.
  std::optional<Coverage> TextCoverage(int x, int y, std::string_view cp1252);

  // The image's pixels, for one figure. Asking for them detaches the image
  // from a copy someone took (the clipboard keeps one) and marks it changed
  // for the window that shows it, so they are asked for once per figure; the
  // rest is kept while the memory stays.
  const PixelGrid& Grid() {
    auto* bits = reinterpret_cast<QRgb*>(image_.bits());
    if (bits != grid_.bits) LookAtImage(bits);
    return grid_;
  }
  void LookAtImage(QRgb* bits);
  // The current point is written in one piece, as the next line reads it
  // right away in one piece: a read that spans two separate writes waits
  // until both have reached the cache, which cost more than the pixels of
  // most lines.
  void SetCurrent(int x, int y) {
    const std::uint64_t both =
        static_cast<std::uint32_t>(x) | std::uint64_t{static_cast<std::uint32_t>(y)} << 32;
    static_assert(sizeof(Pixel) == sizeof both && offsetof(Pixel, y) == sizeof(int));
    std::memcpy(&current_, &both, sizeof both);
  }
  void Paint(const Coverage& figure);
  // The pixels a solid brush fills inside the polygon, clipped to the bitmap.
  void Fill(const Pixel* points, int count, std::vector<Pixel>& fill);

  QImage image_;
  PixelGrid grid_;  // the image's pixels as last seen
  Rgb penColour_ = 0x000000;
  PenStyle penStyle_ = PenStyle::Solid;
  int penWidth_ = 1;
  PenMode penMode_ = PenMode::Copy;
  Rgb brushColour_ = 0xFFFFFF;
  bool brushSolid_ = true;
  Rgb fontColour_ = 0x000000;
  int fontHeight_ = -11;  // the 8-point default font of a new drawing surface
  Pixel current_{0, 0};

  // The fonts of the font heights, without antialiasing: a letter's pixels
  // are then the same in any colour.
  DrawingFonts fonts_{QFont::NoAntialias};
  std::map<EllipseKey, Coverage> ellipses_;
  std::map<TextKey, Coverage> texts_;
  QFont textsFor_;  // the application's font the texts were laid out with
  // A figure was left out: the memory to lay it out was refused.
  bool incomplete_ = false;
};

// The Qt colour of a Windows RGB value.
inline QRgb ToQRgb(Rgb colour) {
  const RgbParts p = PartsOf(colour);
  return qRgb(p.red, p.green, p.blue);
}

}  // namespace vorn
