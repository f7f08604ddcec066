/*
 * Paints figures on an in-memory bitmap and checks the resulting pixels against counts and colours
 * worked out by hand. Figures reach the bitmap by two routes: direct surface calls in whole
 * pixels, and drawing helpers that go through a DrawState, which applies the zoom. Both routes end
 * on the same surface, so pen, brush and mode set by one also govern the other and stay in force
 * until changed. The order of calls inside a test therefore matters, while each test starts with a
 * fresh white bitmap.
 */
#include "picture/raster_surface.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QRect>

#include "model/circuit.h"
#include "render/primitives.h"
#include "render/redraw.h"
#include "support/gui_app.h"

namespace vorn {
namespace {

// Both carry a full alpha byte because pixel() on an RGB32 image returns opaque colours; without
// it no comparison would match.
constexpr QRgb WhitePixel = 0xFFFFFFFF;
constexpr QRgb BlackPixel = 0xFF000000;

struct RasterTest : ::testing::Test {
  RasterSurface surface;
  DrawState d;

  void SetUp() override {
    d.DrawSurface = &surface;
    d.ZoomFactor = 1.0f;
  }
  QRgb At(int x, int y) const { return surface.Image().pixel(x, y); }
  // The painted (non-white) pixels inside an area.
  int PaintedIn(QRect area) const {
    // QRect's bottom and right are inclusive, so {10, 10, 10, 1} scans x 10 to 19 on row 10. The
    // area must lie inside the image, and white paint counts as unpainted.
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) n += At(x, y) != WhitePixel;
    return n;
  }
  int Painted() const { return PaintedIn(surface.Image().rect()); }
};

TEST(ToQRgb, WindowsColoursBecomeQtColours) {
  // Red sits in the low byte of an Rgb but in the third byte of a QRgb. Only the pure red and pure
  // blue cases would expose a missing swap; the other two values read the same both ways.
  EXPECT_EQ(ToQRgb(0x0000FF), qRgb(255, 0, 0));
  EXPECT_EQ(ToQRgb(0x008000), qRgb(0, 128, 0));
  EXPECT_EQ(ToQRgb(0xFF0000), qRgb(0, 0, 255));
  EXPECT_EQ(ToQRgb(0x800080), qRgb(128, 0, 128));
}

TEST_F(RasterTest, NewBitmapIsWhiteAndOfTheDrawingSize) {
  EXPECT_EQ(surface.Width(), 797);
  EXPECT_EQ(surface.Height(), 551);
  EXPECT_EQ(surface.Image().format(), QImage::Format_RGB32);
  EXPECT_EQ(Painted(), 0);
}

TEST_F(RasterTest, CoordinatesLandOnRoundedPixels) {
  d.ZoomFactor = 1.1f;
  DrawLine(d, 100, 0, 100, 50);  // x = 110
  EXPECT_EQ(At(110, 10), BlackPixel);
  EXPECT_EQ(PaintedIn({109, 0, 1, 60}) + PaintedIn({111, 0, 1, 60}), 0);

  d.ZoomFactor = 1.0f;
  // Halves go to the even neighbour. Rounding half up would put the first line on x = 13, which is
  // why that column is checked to be white.
  DrawLine(d, 12.5f, 100, 12.5f, 110);  // x = 12
  DrawLine(d, 13.5f, 100, 13.5f, 110);  // x = 14
  EXPECT_EQ(At(12, 105), BlackPixel);
  EXPECT_EQ(At(13, 105), WhitePixel);
  EXPECT_EQ(At(14, 105), BlackPixel);
}

TEST_F(RasterTest, EndPixelIsNotPainted) {
  surface.MoveTo(10, 10);
  surface.LineTo(20, 10);
  EXPECT_EQ(PaintedIn({10, 10, 10, 1}), 10);
  EXPECT_EQ(At(20, 10), WhitePixel);
  EXPECT_EQ(Painted(), 10);

  // Lines in every direction: as many pixels as the longer axis is long.
  const Pixel offsets[] = {{30, 25},   {-30, 25}, {30, -25}, {-30, -25}, {10, 60},
                           {-10, -60}, {25, 25},  {-25, 25}, {40, 0},    {0, -40}};
  for (const Pixel& o : offsets) {
    // A new surface for each offset keeps the counts separate. The ends lie between 40 and 160, so
    // the 200 x 200 scan sees the whole line; {30, 25} must give 30 pixels.
    RasterSurface s;
    s.MoveTo(100, 100);
    s.LineTo(100 + o.x, 100 + o.y);
    int n = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) n += s.Image().pixel(x, y) != WhitePixel;
    EXPECT_EQ(n, std::max(std::abs(o.x), std::abs(o.y))) << o.x << "," << o.y;
    EXPECT_EQ(s.Image().pixel(100, 100), BlackPixel);
    EXPECT_EQ(s.Image().pixel(100 + o.x, 100 + o.y), WhitePixel);
  }
}

TEST_F(RasterTest, ZeroLengthLinePaintsNothing) {
  DrawLine(d, 40, 40, 40, 40);
  surface.SetPenStyle(PenStyle::Solid, 2);
  DrawLine(d, 50, 50, 50, 50);
  EXPECT_EQ(Painted(), 0);
}

TEST_F(RasterTest, PolylineSegmentsDoNotOverlapInInvertMode) {
  surface.SetPenMode(PenMode::Invert);
  surface.MoveTo(10, 10);
  surface.LineTo(20, 10);
  surface.LineTo(20, 20);
  // The first segment stops at x = 19 and the second starts on the corner, giving 10 + 10 pixels.
  // A corner inverted by both would be white again and the total would be 19.
  EXPECT_EQ(At(20, 10), BlackPixel);  // the corner, inverted once
  EXPECT_EQ(Painted(), 20);
}

TEST_F(RasterTest, ColoursAndWidths) {
  SetDrawColor(d, Red);
  SetPenStyle(d, PenStyle::Solid, 2);
  DrawLine(d, 10, 10, 30, 10);  // closer to horizontal: the row below too
  DrawLine(d, 50, 10, 50, 30);  // closer to vertical: the column to the right
  EXPECT_EQ(At(15, 10), qRgb(255, 0, 0));
  EXPECT_EQ(At(15, 11), qRgb(255, 0, 0));
  EXPECT_EQ(At(15, 12), WhitePixel);
  EXPECT_EQ(At(50, 15), qRgb(255, 0, 0));
  EXPECT_EQ(At(51, 15), qRgb(255, 0, 0));
  EXPECT_EQ(Painted(), 2 * 20 + 2 * 20);

  SetDrawColor(d, Grey);
  SetPenStyle(d, PenStyle::Solid, 0);
  DrawLine(d, 10, 40, 30, 40);
  EXPECT_EQ(At(20, 40), qRgb(128, 128, 128));
  EXPECT_EQ(At(20, 41), WhitePixel);
}

TEST_F(RasterTest, StyledThinPens) {
  SetPenStyle(d, PenStyle::Dot, 1);
  DrawLine(d, 0, 10, 12, 10);
  // The pattern counts steps from the start of the line: three painted, three skipped. Starting at
  // x = 0 makes x the step number.
  for (int x = 0; x < 12; ++x) EXPECT_EQ(At(x, 10) == BlackPixel, x % 6 < 3) << x;

  SetPenStyle(d, PenStyle::DashDot, 0);
  DrawLine(d, 0, 20, 24, 20);
  for (int x = 0; x < 24; ++x) {
    // One full period of 24 steps: 9 on, 6 off, 3 on, 6 off, so x = 15 to 17 is the short dash.
    const bool on = x < 9 || (x >= 15 && x < 18);
    EXPECT_EQ(At(x, 20) == BlackPixel, on) << x;
  }

  SetPenStyle(d, PenStyle::Dot, 2);  // wide pens are solid
  DrawLine(d, 0, 30, 12, 30);
  EXPECT_EQ(PaintedIn({0, 30, 12, 2}), 24);
}

TEST_F(RasterTest, InvertTwiceRestoresThePictureAlsoOverColours) {
  // A picture with colours, then every kind of figure drawn twice inverted.
  SetDrawColor(d, Red);
  SetPenStyle(d, PenStyle::Solid, 2);
  for (float y = 0; y < 60; y += 3) DrawLine(d, 0, y, 120, y + 30);
  FillMarker(d, Green, 40, 40);
  // A deep copy, so later painting cannot change the picture used for comparison.
  const QImage before = surface.Image().copy();

  surface.SetPenMode(PenMode::Invert);
  // Inverting is its own inverse, so overlapping figures cancel as long as both passes cover
  // exactly the same pixels.
  for (int pass = 0; pass < 2; ++pass) {
    SetPenStyle(d, PenStyle::Solid, 1);
    DrawLine(d, 5, 5, 90, 47);
    DrawRect(d, 20, 20, 60, 50);
    SetPenStyle(d, PenStyle::Solid, 2);
    DrawLine(d, 5, 50, 80, 2);
    SetPenStyle(d, PenStyle::Solid, 1);
    DrawCircle(d, 50, 30, 20);
    surface.SetBrush(Magenta, true);
    const Pixel square[4] = {{30, 60}, {70, 60}, {70, 20}, {30, 20}};
    surface.Polygon(square, 4);
    surface.Ellipse(10, 10, 41, 33);
    // The brush must be clear again before the second pass, or DrawCircle would fill its disc
    // there after drawing only an outline in the first.
    surface.SetBrush(Magenta, false);
    if (pass == 0) {
      EXPECT_NE(surface.Image(), before);
      // Only the square covers (50, 40), so it is inverted once. The complement also clears the
      // alpha byte, which has to be put back.
      EXPECT_EQ(At(50, 40), ~before.pixel(50, 40) | 0xFF000000);  // inside the square
    }
  }
  EXPECT_EQ(surface.Image(), before);
}

TEST_F(RasterTest, InvertedPixelColour) {
  surface.Image().setPixel(3, 3, qRgb(255, 0, 0));
  surface.SetPenMode(PenMode::Invert);
  surface.SetPenColor(Green);  // the pen colour does not matter
  surface.MoveTo(0, 3);
  surface.LineTo(5, 3);
  EXPECT_EQ(At(3, 3), qRgb(0, 255, 255));
  EXPECT_EQ(At(2, 3), BlackPixel);
}

TEST_F(RasterTest, ClippingAtEveryEdge) {
  SetPenStyle(d, PenStyle::Solid, 2);
  surface.MoveTo(-1000, 5);
  surface.LineTo(2000, 5);
  EXPECT_EQ(PaintedIn({0, 5, 797, 2}), 2 * 797);
  surface.MoveTo(796, -50);
  surface.LineTo(796, 5000);  // the second column lies outside
  EXPECT_EQ(PaintedIn({796, 0, 1, 551}), 551);
  // The ends are 1 << 30 apart on each axis, so multiplying a step number by that distance needs
  // more than 32 bits. With equal distances the line passes exactly through (300, 300).
  surface.MoveTo(-(1 << 29), -(1 << 29));
  surface.LineTo(1 << 29, 1 << 29);  // a diagonal through the whole bitmap
  EXPECT_EQ(At(300, 300), BlackPixel);

  SetPenStyle(d, PenStyle::Solid, 1);
  // Neither 1e30 nor NaN fits an int coordinate. No pixel is expected of these two lines; the
  // calls only have to return.
  DrawLine(d, 1e30f, -1e30f, -1e30f, 1e30f);
  DrawLine(d, std::nanf(""), 3, 4, std::nanf(""));
  surface.SetBrush(Black, true);
  const Pixel huge[4] = {{-(1 << 29), 600}, {1 << 29, 600}, {1 << 29, 540}, {-(1 << 29), 540}};
  surface.Polygon(huge, 4);
  // The polygon reaches from row 540 to below the bitmap, whose last row is 550, so the bottom six
  // rows must be black across the full width.
  EXPECT_EQ(PaintedIn({0, 545, 797, 6}), 797 * 6);
  surface.Ellipse(790, 545, 810, 560);
  surface.Ellipse(-(1 << 29), 0, 1 << 29, 100);
}

TEST_F(RasterTest, FilledSquareAndEllipse) {
  FillDot(d, Purple, 10, 10);  // (9, 9) .. (11, 11): 3 x 3
  EXPECT_EQ(PaintedIn({9, 9, 3, 3}), 9);
  EXPECT_EQ(At(10, 10), qRgb(128, 0, 128));
  EXPECT_EQ(Painted(), 9);

  DrawCircle(d, 100, 100, 5);  // box 95 .. 105, brush clear after the dot
  EXPECT_EQ(At(100, 100), WhitePixel);
  EXPECT_GT(PaintedIn({95, 95, 10, 10}), 20);
  // The right and bottom edges of the box are excluded: the circle may use columns 95 to 104, and
  // the strips 90 to 94 and 105 to 109 stay white.
  EXPECT_EQ(PaintedIn({90, 90, 5, 20}) + PaintedIn({105, 90, 5, 20}), 0);

  surface.SetBrush(Green, true);
  DrawCircle(d, 200, 100, 5);
  EXPECT_EQ(At(200, 100), qRgb(0, 128, 0));
  // The leftmost column, 200 - 5, belongs to the outline, which keeps the pen's colour over the
  // green fill.
  EXPECT_EQ(At(195, 100), BlackPixel);
}

TEST_F(RasterTest, ClearDrawingWhitensEverything) {
  surface.Image().fill(Qt::blue);
  surface.SetPenStyle(PenStyle::Dot, 1);  // ClearDrawing uses the pen as it is
  // The clear is painted as lines, so the pen must be solid here; a dotted one would leave blue
  // gaps.
  surface.SetPenStyle(PenStyle::Solid, 1);
  ClearDrawing(d);
  EXPECT_EQ(Painted(), 0);
}

TEST_F(RasterTest, RedrawOfEmptyCircuitIsWhite) {
  // Starting from red shows that Redraw clears the bitmap itself, even with nothing to draw.
  surface.Image().fill(Qt::red);
  Circuit c;
  Redraw(c, d, false);
  EXPECT_EQ(Painted(), 0);
  EXPECT_EQ(surface.FontHeight(), 10);
}

TEST_F(RasterTest, TextAtItsTopLeftCornerInTheFontColour) {
  test::EnsureGuiApplication();
  SetDrawColor(d, Red);
  surface.SetBrush(White, false);
  // A positive height is that of the whole cell, so the text may use rows 200 to 219 only. The
  // scan below starts 20 pixels further out to catch strays.
  surface.SetFontHeight(20);
  surface.TextOut(100, 200, "\xC9t\xE9 &");
  int painted = 0;
  for (int y = 180; y < 240; ++y) {
    for (int x = 80; x < 260; ++x) {
      if (At(x, y) == WhitePixel) continue;
      ++painted;
      EXPECT_EQ(At(x, y), qRgb(255, 0, 0));
      EXPECT_GE(x, 100);
      EXPECT_GE(y, 200);
      EXPECT_LT(y, 220);  // within the 20-pixel cell
    }
  }
  // Without this count the test would pass when no text was painted at all, since the loop checks
  // only painted pixels.
  EXPECT_GT(painted, 20);

  // A solid brush fills the cell behind the text.
  surface.SetBrush(Green, true);
  surface.TextOut(100, 300, "A");
  // The letter leaves the top left corner of its cell free, so the brush colour shows there.
  EXPECT_EQ(At(100, 300), qRgb(0, 128, 0));
}

}  // namespace
}  // namespace vorn
