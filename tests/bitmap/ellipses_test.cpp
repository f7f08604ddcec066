// Ellipses on the plain-memory bitmap come from its own rasteriser: every
// pixel it paints lies within a pixel of one the desktop bitmap paints for the
// same ellipse, and the other way round, for every size, pen, brush and mode,
// also where the bitmap's edges cut the ellipse. A patterned pen's dots lie on
// the desktop's outline and are about as many; where each dot starts may drift
// by a pixel or two around the outline, as the desktop measures the pattern
// along the straight pieces it cuts the outline into.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "bitmap/bitmap_surface.h"
#include "picture/raster_surface.h"
#include "pixel_sets.h"

namespace vorn {
namespace {

using test::PictureOf;
using test::PixelPicture;

constexpr std::uint32_t White = 0xFFFFFFFF;
constexpr Rgb Pen = 0x0000FF;    // red
constexpr Rgb Brush = 0x00FF00;  // green
constexpr std::uint32_t PenPixel = 0xFFFF0000;

struct Look {
  PenStyle style;
  int width;
  bool filled;
  PenMode mode;
};

std::string Name(const Look& look, int left, int top, int w, int h) {
  return std::to_string(w) + "x" + std::to_string(h) + " at " + test::Describe(left, top) +
         ", pen style " + std::to_string(int(look.style)) + " width " + std::to_string(look.width) +
         (look.filled ? ", filled" : ", hollow") +
         (look.mode == PenMode::Invert ? ", inverting" : "");
}

void DrawEllipse(Surface& s, const Look& look, int left, int top, int w, int h) {
  s.SetPenColor(Pen);
  s.SetBrush(Brush, look.filled);
  s.SetPenStyle(look.style, look.width);
  s.SetPenMode(look.mode);
  // Given from the bottom-right corner: the box is the same either way.
  s.Ellipse(left + w, top + h, left, top);
}

TEST(PlainBitmapEllipses, LieWithinAPixelOfTheDesktops) {
  constexpr int W = 230, H = 150;
  const int sizes[][2] = {{1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 5},   {6, 6},
                          {7, 7},   {8, 8},   {9, 9},   {10, 10}, {11, 11}, {12, 12},
                          {13, 13}, {16, 16}, {17, 17}, {21, 21}, {24, 24}, {1, 9},
                          {9, 1},   {2, 7},   {3, 8},   {6, 15},  {15, 6},  {20, 9},
                          {31, 12}, {40, 41}, {50, 25}, {64, 64}, {99, 60}, {200, 120}};
  const Look looks[] = {
      {PenStyle::Solid, 1, false, PenMode::Copy},  {PenStyle::Solid, 1, true, PenMode::Copy},
      {PenStyle::Solid, 2, false, PenMode::Copy},  {PenStyle::Solid, 2, true, PenMode::Copy},
      {PenStyle::Dot, 1, false, PenMode::Copy},    {PenStyle::DashDot, 1, true, PenMode::Copy},
      {PenStyle::Solid, 1, true, PenMode::Invert}, {PenStyle::Solid, 2, false, PenMode::Invert},
      {PenStyle::Dot, 1, false, PenMode::Invert},  {PenStyle::DashDot, 1, false, PenMode::Invert},
  };
  long differing = 0, painted = 0;
  for (const auto& size : sizes)
    for (const Look& look : looks)
      // Whole, and cut by the left and top edges or by the right and bottom ones.
      for (const auto& at : {std::pair{10, 12}, std::pair{-size[0] / 2, -size[1] / 3},
                             std::pair{W - size[0] / 2 - 1, H - size[1] / 2 - 1}}) {
        const std::string name = Name(look, at.first, at.second, size[0], size[1]);
        RasterSurface desktop(W, H);
        BitmapSurface plain(W, H);
        DrawEllipse(desktop, look, at.first, at.second, size[0], size[1]);
        DrawEllipse(plain, look, at.first, at.second, size[0], size[1]);
        const PixelPicture d = PictureOf(desktop.Image()), p = PictureOf(plain);
        auto covered = [](std::uint32_t pixel) { return pixel != White; };
        auto outline = [](std::uint32_t pixel) { return pixel == PenPixel; };
        differing += test::DifferingPixels(d, p);
        for (const std::uint32_t pixel : d.pixels) painted += covered(pixel);
        if (look.style == PenStyle::Solid) {
          EXPECT_EQ(test::StrayPixel(p, d, covered), std::nullopt) << name << ": painted only here";
          EXPECT_EQ(test::StrayPixel(d, p, covered), std::nullopt) << name << ": missing here";
          EXPECT_EQ(test::StrayPixel(p, d, outline), std::nullopt) << name << ": outline only here";
          EXPECT_EQ(test::StrayPixel(d, p, outline), std::nullopt) << name << ": outline missing";
          continue;
        }
        RasterSurface solid(W, H);
        DrawEllipse(solid, {PenStyle::Solid, 1, look.filled, look.mode}, at.first, at.second,
                    size[0], size[1]);
        const PixelPicture s = PictureOf(solid.Image());
        EXPECT_EQ(test::StrayPixel(p, s, covered), std::nullopt) << name << ": off the outline";
        // The pen's pixels: those in its colour, or all for an inverted outline.
        auto pen = look.mode == PenMode::Invert ? covered : outline;
        long here = 0, there = 0;
        for (std::size_t i = 0; i < d.pixels.size(); ++i) {
          here += pen(p.pixels[i]);
          there += pen(d.pixels[i]);
        }
        EXPECT_LE(std::abs(here - there), 2 + there / 8)
            << name << ": " << here << " pixels here, " << there << " on the desktop";
      }
  std::cout << "ellipses: " << differing << " pixels differ of " << painted
            << " the desktop paints\n";
}

}  // namespace
}  // namespace vorn
