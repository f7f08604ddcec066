// Lines and polygons on the plain-memory bitmap paint exactly the desktop
// bitmap's pixels: pens of every style and width, copy and invert modes,
// fills of any polygon with the desktop's rounding of centres on an edge,
// and coordinates far beyond the bitmap.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bitmap/bitmap_surface.h"
#include "picture/raster_surface.h"
#include "pixel_sets.h"

namespace vorn {
namespace {

using test::PictureOf;
using test::PixelPicture;

constexpr int W = 64, H = 48;  // small bitmaps keep the many cases quick

// The same drawing as each surface painted it. Both pictures are W by H, so entry y * 64 + x is
// the same pixel in each and the vectors compare whole.
struct Both {
  PixelPicture desktop, plain;
};

// The same calls on a desktop bitmap and a plain one, over a picture that is
// not uniform, so that an inverted pixel shows which colour it came from.
Both DrawOnBoth(const std::function<void(Surface&)>& draw) {
  RasterSurface desktop(W, H);
  BitmapSurface plain(W, H);
  for (Surface* s : {static_cast<Surface*>(&desktop), static_cast<Surface*>(&plain)}) {
    s->SetPenColor(0x2080C0);
    // Stripes at y = 0, 5, ..., 45. Each ends at x = 64, one past the last column, so it reaches
    // the right edge whether or not a line paints its end point.
    for (int y = 0; y < H; y += 5) {
      s->MoveTo(0, y);
      s->LineTo(W, y);
    }
    s->SetPenColor(0x000000);
    // Runs once per surface, so the callback must make the same calls both times: random values
    // have to be drawn before it, not inside it.
    draw(*s);
  }
  return {PictureOf(desktop.Image()), PictureOf(plain)};
}

// Scans row by row, so it names the topmost differing pixel, and the leftmost within that row. The
// tests stream it after an assertion, where it is evaluated on failure only.
std::string FirstDifference(const Both& both) {
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (both.desktop.At(x, y) != both.plain.At(x, y)) return "first at " + test::Describe(x, y);
  return "none";
}

struct PenCase {
  PenStyle style;
  int width;
  PenMode mode;
};

// Inverting a pixel twice restores it, so the inverting pens also reveal a joint or crossing that
// one surface paints once and the other twice.
const PenCase Pens[] = {
    {PenStyle::Solid, 0, PenMode::Copy},   {PenStyle::Solid, 1, PenMode::Copy},
    {PenStyle::Solid, 2, PenMode::Copy},   {PenStyle::Dot, 1, PenMode::Copy},
    {PenStyle::DashDot, 1, PenMode::Copy}, {PenStyle::Dot, 2, PenMode::Copy},
    {PenStyle::Solid, 1, PenMode::Invert}, {PenStyle::Solid, 2, PenMode::Invert},
    {PenStyle::Dot, 1, PenMode::Invert},   {PenStyle::DashDot, 1, PenMode::Invert},
};

std::string PenName(const PenCase& p) {
  return "pen style " + std::to_string(int(p.style)) + " width " + std::to_string(p.width) +
         (p.mode == PenMode::Invert ? " inverting" : " copying");
}

TEST(PlainBitmapLines, PaintTheDesktopsPixels) {
  // Repeated points give segments of no length; far points give lines that leave the bitmap. The
  // step from y = 23 to INT_MIN + 1 is -2147483670, which does not fit in an int.
  const std::vector<Pixel> polyline = {{3, 3},
                                       {40, 3},
                                       {40, 20},
                                       {10, 28},
                                       {50, 45},
                                       {50, 45},
                                       {61, 9},
                                       {-7, 30},
                                       {30, -9},
                                       {70, 60},
                                       {-20, 47},
                                       {31, 24},
                                       {37, 26},
                                       {-3000000, 20},
                                       {20, 23},
                                       {20, 23},
                                       {INT_MAX, INT_MIN + 1},
                                       {5, 5}};
  for (const PenCase& pen : Pens) {
    const Both both = DrawOnBoth([&](Surface& s) {
      s.SetPenStyle(pen.style, pen.width);
      s.SetPenMode(pen.mode);
      s.MoveTo(polyline[0].x, polyline[0].y);
      // The loop begins with the point MoveTo went to, so the first segment has no length either.
      for (const Pixel& p : polyline) s.LineTo(p.x, p.y);
    });
    EXPECT_EQ(both.plain.pixels, both.desktop.pixels)
        << PenName(pen) << ": " << FirstDifference(both);
  }
}

struct PolygonCase {
  const char* name;
  std::vector<Pixel> points;
};

// The star winds twice around its middle, so the even-odd and winding rules would fill it
// differently. The two squares run round the same corners in opposite directions. The huge square
// is 4000000000 across, more than INT_MAX, and covers the whole bitmap.
const PolygonCase Polygons[] = {
    {"triangle", {{5, 5}, {40, 12}, {18, 37}}},
    {"thin triangle", {{2, 2}, {60, 7}, {3, 4}}},
    {"arrow head right", {{30, 20}, {22, 16}, {22, 24}}},
    {"arrow head down", {{30, 30}, {26, 22}, {34, 22}}},
    {"arrow head slanted", {{41, 33}, {33, 31}, {38, 25}}},
    {"slanted quad", {{10, 4}, {50, 10}, {44, 40}, {6, 30}}},
    {"diamond", {{30, 2}, {55, 23}, {30, 44}, {5, 23}}},
    {"non-convex", {{4, 4}, {60, 4}, {32, 20}, {60, 40}, {4, 40}, {20, 22}}},
    {"self-crossing star", {{32, 2}, {44, 44}, {4, 16}, {60, 16}, {20, 44}}},
    {"bow tie", {{5, 5}, {55, 40}, {55, 5}, {5, 40}}},
    {"square", {{10, 10}, {30, 10}, {30, 30}, {10, 30}}},
    {"square drawn vertical first", {{30, 30}, {30, 10}, {10, 10}, {10, 30}}},
    {"collinear", {{5, 5}, {20, 20}, {35, 35}}},
    {"repeated points", {{8, 8}, {8, 8}, {40, 30}, {40, 30}, {12, 35}}},
    {"two points", {{3, 40}, {50, 6}}},
    {"one pixel wide", {{10, 10}, {11, 10}, {11, 40}, {10, 40}}},
    {"left of the bitmap", {{-30, 5}, {20, 24}, {-10, 44}}},
    {"across every edge", {{-20, -15}, {90, 10}, {70, 70}, {-5, 60}}},
    {"outside", {{70, 5}, {90, 20}, {75, 30}}},
    {"huge", {{-2000000000, 20}, {2000000000, -1900000000}, {30, 2000000000}}},
    {"huge and thin", {{-1000000, 10}, {1000000, 30}, {1000000, 31}}},
    {"huge square",
     {{-2000000000, -2000000000},
      {2000000000, -2000000000},
      {2000000000, 2000000000},
      {-2000000000, 2000000000}}},
};

TEST(PlainBitmapPolygons, PaintTheDesktopsPixels) {
  // 22 polygons, 10 pens, solid or hollow: 440 comparisons, each on new bitmaps, so no case sees
  // another's paint.
  for (const PolygonCase& polygon : Polygons)
    for (const PenCase& pen : Pens)
      for (const bool solid : {true, false}) {
        const Both both = DrawOnBoth([&](Surface& s) {
          s.SetPenStyle(pen.style, pen.width);
          s.SetPenMode(pen.mode);
          s.SetBrush(0x00C000, solid);
          s.Polygon(polygon.points.data(), static_cast<int>(polygon.points.size()));
        });
        EXPECT_EQ(both.plain.pixels, both.desktop.pixels)
            << polygon.name << ", " << PenName(pen) << (solid ? ", filled: " : ", hollow: ")
            << FirstDifference(both);
      }
}

// Small random polygons put many pixel centres exactly on an edge, or within
// the rounding of a slope of it, where the fill must round as the desktop does.
TEST(PlainBitmapPolygons, FillsOfRandomPolygonsMatchTheDesktop) {
  // The fixed seed repeats the same polygons on each run with a given standard library, so a
  // failing trial number can be run again.
  std::mt19937 rng(22);
  // Both ends are included: x runs from -6 to 70 and y from -6 to 54, so some corners fall just
  // outside the bitmap.
  std::uniform_int_distribution<int> x(-6, W + 6), y(-6, H + 6), corners(3, 7);
  for (int trial = 0; trial < 3000; ++trial) {
    std::vector<Pixel> points(static_cast<std::size_t>(corners(rng)));
    // Braces evaluate left to right, so x is drawn before y; the sequence depends on that order.
    for (Pixel& p : points) p = {x(rng), y(rng)};
    const PenMode mode = trial % 3 == 0 ? PenMode::Invert : PenMode::Copy;
    const Both both = DrawOnBoth([&](Surface& s) {
      s.SetPenMode(mode);
      s.SetPenColor(0xFFFFFF);  // white on white: the fill alone shows
      s.SetBrush(0x0000FF, true);
      s.Polygon(points.data(), static_cast<int>(points.size()));
    });
    std::string corners_;
    for (const Pixel& p : points) corners_ += " " + test::Describe(p.x, p.y);
    // Stops at the first mismatch instead of reporting up to 3000; the message lists the corners
    // needed to rebuild the polygon.
    ASSERT_EQ(both.plain.pixels, both.desktop.pixels)
        << "trial " << trial << ", corners" << corners_ << ": " << FirstDifference(both);
  }
}

}  // namespace
}  // namespace vorn
