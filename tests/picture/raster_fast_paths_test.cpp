// The bitmap's quick ways of painting the common figures (filled squares
// without a painter, horizontal lines as row runs, the font kept between
// texts) must paint exactly what the general way paints.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <random>

#include "picture/raster_surface.h"
#include "support/gui_app.h"

namespace vorn {
namespace {

constexpr QRgb WhitePixel = 0xFFFFFFFF;

// An aliased odd-even fill of the polygon, then its closed outline traced
// line by line: what a filled polygon is defined to paint.
QImage ReferencePolygon(const Pixel (&p)[4], int width, int height, Rgb pen, Rgb brush) {
  RasterSurface ref(width, height);
  {
    QPolygon polygon;
    for (const Pixel& q : p) polygon << QPoint(q.x, q.y);
    QPainter painter(&ref.Image());
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(ToQRgb(brush)));
    painter.drawPolygon(polygon, Qt::OddEvenFill);
  }
  ref.SetPenColor(pen);
  ref.MoveTo(p[0].x, p[0].y);
  for (int i = 1; i <= 4; ++i) ref.LineTo(p[i % 4].x, p[i % 4].y);
  return ref.Image();
}

TEST(RasterFastPaths, FilledRectanglesMatchAnAliasedFill) {
  constexpr int W = 40, H = 30;  // a small bitmap keeps the many cases quick
  std::mt19937 rng(7);
  // Corners near and beyond every edge of the bitmap, and empty boxes.
  std::uniform_int_distribution<int> x(-8, W + 8), y(-8, H + 8), step(-6, 6);
  for (int trial = 0; trial < 400; ++trial) {
    const int x1 = x(rng), y1 = y(rng);
    const int x2 = x1 + step(rng), y2 = y1 + step(rng);
    const bool horizontalFirst = trial % 2 == 0;
    const Pixel corners[4] = {{x1, y1},
                              horizontalFirst ? Pixel{x2, y1} : Pixel{x1, y2},
                              {x2, y2},
                              horizontalFirst ? Pixel{x1, y2} : Pixel{x2, y1}};
    RasterSurface surface(W, H);
    surface.SetPenColor(0x0000FF);
    surface.SetBrush(0x00FF00, true);
    surface.Polygon(corners, 4);
    ASSERT_EQ(surface.Image(), ReferencePolygon(corners, W, H, 0x0000FF, 0x00FF00))
        << "corners " << x1 << "," << y1 << " " << x2 << "," << y2;
  }
}

TEST(RasterFastPaths, HorizontalLinesCoverTheirRunOnly) {
  struct Case {
    int x1, x2, y, width;
    int first, last;  // painted columns, inclusive; first > last for none
  };
  const Case cases[] = {
      {10, 20, 5, 1, 10, 19},   // the end pixel is left out
      {20, 10, 5, 1, 11, 20},   // also from right to left
      {10, 10, 5, 1, 1, 0},     // zero length
      {-5, 3, 5, 1, 0, 2},      // clipped on the left
      {30, 90, 5, 1, 30, 39},   // and on the right
      {-9, -2, 5, 1, 1, 0},     // wholly outside
      {10, 20, 5, 2, 10, 19},   // a two-pixel pen adds the row below
      {10, 20, 29, 2, 10, 19},  // which the bottom edge clips
      {10, 20, -1, 2, 10, 19},  // or which is the only row left
      {10, 20, 30, 1, 1, 0},    // a row below the bitmap
  };
  for (const Case& c : cases) {
    RasterSurface surface(40, 30);
    surface.SetPenStyle(PenStyle::Solid, c.width);
    surface.MoveTo(c.x1, c.y);
    surface.LineTo(c.x2, c.y);
    for (int y = 0; y < surface.Height(); ++y) {
      const bool onRow = y == c.y || (c.width >= 2 && y == c.y + 1);
      for (int x = 0; x < surface.Width(); ++x) {
        const bool expected = onRow && x >= c.first && x <= c.last;
        ASSERT_EQ(surface.Image().pixel(x, y) != WhitePixel, expected)
            << "line " << c.x1 << ".." << c.x2 << " at " << c.y << ", pixel " << x << "," << y;
      }
    }
  }
}

TEST(RasterFastPaths, HorizontalLinesInvertOnceAndDotsStayDotted) {
  RasterSurface surface;
  surface.SetPenMode(PenMode::Invert);
  surface.SetPenStyle(PenStyle::Solid, 2);
  surface.MoveTo(30, 40);
  surface.LineTo(5, 40);
  EXPECT_EQ(surface.Image().pixel(6, 41), 0xFF000000u);
  surface.MoveTo(30, 40);
  surface.LineTo(5, 40);
  EXPECT_EQ(surface.Image().pixel(6, 41), WhitePixel);

  // A thin dotted pen still paints three pixels, then skips three.
  surface.SetPenMode(PenMode::Copy);
  surface.SetPenStyle(PenStyle::Dot, 1);
  surface.MoveTo(100, 100);
  surface.LineTo(112, 100);
  QString runs;
  for (int x = 100; x < 112; ++x) runs += surface.Image().pixel(x, 100) == WhitePixel ? '.' : '#';
  EXPECT_EQ(runs, "###...###...");
}

// Copies of the bitmap share its pixels until one side is written; drawing
// must not write through into a copy taken before.
TEST(RasterFastPaths, CopiesOfTheBitmapKeepTheirPixels) {
  RasterSurface surface;
  const QImage before = surface.Image();
  surface.MoveTo(0, 10);
  surface.LineTo(50, 10);
  surface.MoveTo(5, 0);
  surface.LineTo(5, 50);
  const Pixel square[4] = {{20, 20}, {30, 20}, {30, 30}, {20, 30}};
  surface.Polygon(square, 4);
  EXPECT_NE(surface.Image(), before);
  QImage white(before.size(), before.format());
  white.fill(Qt::white);
  EXPECT_EQ(before, white);
}

TEST(RasterFastPaths, TextFontFollowsEveryHeightChange) {
  test::EnsureGuiApplication();
  RasterSurface surface;
  surface.SetBrush(0xFFFFFF, false);
  for (const int height : {20, 10, -14, 20}) {
    surface.SetFontHeight(height);
    surface.TextOut(10, 10 + 100 * (height == 20), "Hauteur");
  }
  // Each text looks as it does on a bitmap that never drew another one.
  for (const int height : {10, -14}) {
    RasterSurface fresh;
    fresh.SetBrush(0xFFFFFF, false);
    fresh.SetFontHeight(height);
    fresh.TextOut(10, 10, "Hauteur");
    RasterSurface again;
    again.SetBrush(0xFFFFFF, false);
    again.SetFontHeight(20);
    again.TextOut(300, 300, "x");
    again.SetFontHeight(height);
    again.TextOut(10, 10, "Hauteur");
    EXPECT_EQ(again.Image().copy(0, 0, 200, 60), fresh.Image().copy(0, 0, 200, 60)) << height;
  }
  RasterSurface fresh;
  fresh.SetBrush(0xFFFFFF, false);
  fresh.SetFontHeight(20);
  fresh.TextOut(10, 110, "Hauteur");
  EXPECT_EQ(surface.Image().copy(0, 100, 200, 60), fresh.Image().copy(0, 100, 200, 60));
  EXPECT_NE(fresh.Image().copy(0, 100, 200, 60), RasterSurface().Image().copy(0, 100, 200, 60));
}

}  // namespace
}  // namespace vorn
