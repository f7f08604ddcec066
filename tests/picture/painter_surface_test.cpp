// The surface that draws the lesson sheet measures what it draws: the bounds
// it gives hold every pixel the drawing bitmap paints for the same drawing,
// and reach hardly beyond, so that the sheet places the whole circuit and
// fills the page with it.
#include "picture/painter_surface.h"

#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <string>

#include "model/circuit_file.h"
#include "picture/raster_surface.h"
#include "render/redraw.h"
#include "support/example_circuits.h"
#include "support/gui_app.h"

namespace vorn {
namespace {

QRect PaintedBounds(const QImage& image) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

TEST(PainterSurface, ItsBoundsHoldWhatTheBitmapPaints) {
  test::EnsureGuiApplication();
  for (const test::ExampleCircuit& example : test::ExampleCircuits()) {
    auto c = std::make_unique<Circuit>();
    ResetCircuit(*c);
    ASSERT_FALSE(LoadCircuitFile(std::string(VORN_EXAMPLES) + "/" + example.fileName, *c));
    for (float zoom : {0.6f, 1.0f}) {
      SCOPED_TRACE(std::string(example.fileName) + " at zoom " + std::to_string(zoom));
      RasterSurface bitmap;
      DrawState d;
      d.DrawSurface = &bitmap;
      d.ZoomFactor = zoom;
      Redraw(*c, d, false);
      const QRect painted = PaintedBounds(bitmap.Image());
      ASSERT_TRUE(bitmap.Image().rect().adjusted(1, 1, -1, -1).contains(painted)) << "clipped";

      PainterSurface measure(nullptr, DrawingWidth, DrawingHeight, false);
      d.DrawSurface = &measure;
      DrawCircuit(*c, d, false);
      const QRectF measured = measure.DrawnBounds();
      // Pixel (x, y) covers the square from (x, y) to (x + 1, y + 1); the
      // bitmap rounds each position to the nearest pixel, half a pixel at most.
      EXPECT_LE(measured.left(), painted.left() + 0.5);
      EXPECT_LE(measured.top(), painted.top() + 0.5);
      EXPECT_GE(measured.right(), painted.right() + 0.5);
      EXPECT_GE(measured.bottom(), painted.bottom() + 0.5);
      // A text's box holds the room above its letters and the blank after them.
      EXPECT_LE(painted.left() - measured.left(), 4);
      EXPECT_LE(painted.top() - measured.top(), 4);
      EXPECT_LE(measured.right() - (painted.right() + 1), 4);
      EXPECT_LE(measured.bottom() - (painted.bottom() + 1), 4);
    }
  }
}

}  // namespace
}  // namespace vorn
