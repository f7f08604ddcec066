// Every example circuit redrawn on the plain-memory bitmap looks as it does on
// the desktop's, texts left out: wherever the two differ, an ellipse is
// within a pixel.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bitmap/bitmap_surface.h"
#include "bitmap/ellipse_pixels.h"
#include "model/circuit.h"
#include "model/circuit_file.h"
#include "picture/raster_surface.h"
#include "pixel_sets.h"
#include "render/redraw.h"

namespace vorn {
namespace {

using test::PictureOf;
using test::PixelPicture;

// Draws everything but texts, so that no text pixel enters the comparison.
class TextlessDesktop : public RasterSurface {
 public:
  void TextOut(int, int, std::string_view) override {}
};

// Notes each ellipse, with the pen and brush it is drawn with.
class NotingBitmap : public BitmapSurface {
 public:
  // Ellipse receives only its corners, so the pen and brush in force are remembered here and in
  // SetBrush before being passed on.
  void SetPenStyle(PenStyle style, int width) override {
    style_ = style;
    wide_ = width >= 2;
    BitmapSurface::SetPenStyle(style, width);
  }
  void SetBrush(Rgb colour, bool solid) override {
    solid_ = solid;
    BitmapSurface::SetBrush(colour, solid);
  }
  void Ellipse(int x1, int y1, int x2, int y2) override {
    // Either pair of opposite corners gives the same entry: (30, 40) and (10, 25) become left 10,
    // top 25, width 20, height 15. The set keeps one entry for an ellipse drawn repeatedly with
    // the same look.
    ellipses.insert({std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1),
                     wide_, style_, solid_});
    BitmapSurface::Ellipse(x1, y1, x2, y2);
  }

  struct Noted : EllipseFigure {
    // The set takes two ellipses that compare equal for one, so every field that MarkEllipse uses
    // has to take part.
    auto operator<=>(const Noted& o) const {
      return std::tie(left, top, width, height, wide, style, filled) <=>
             std::tie(o.left, o.top, o.width, o.height, o.wide, o.style, o.filled);
    }
  };
  std::set<Noted> ellipses;

 private:
  PenStyle style_ = PenStyle::Solid;
  bool wide_ = false;
  bool solid_ = true;
};

// Marks the pixels either bitmap paints for the ellipse.
void MarkEllipse(const EllipseFigure& e, std::vector<bool>& marked) {
  // Marks are stored row by row, pixel (x, y) at y * w + x, the same index the test uses to look
  // them up.
  const int w = DrawingWidth, h = DrawingHeight;
  const FigurePixels own = EllipsePixels(e, w, h);
  for (const auto* list : {&own.fill, &own.outline})
    for (const Pixel& p : *list) marked[static_cast<std::size_t>(p.y * w + p.x)] = true;
  // A bitmap of its own for each ellipse means that any pixel no longer white belongs to this one.
  RasterSurface desktop(w, h);
  desktop.SetBrush(0x00FF00, e.filled);
  desktop.SetPenStyle(e.style, e.wide ? 2 : 1);
  desktop.Ellipse(e.left, e.top, e.left + e.width, e.top + e.height);
  // Only the ellipse's box and a pixel around it are scanned, to leave room for the pen, and the
  // bounds are cut to the bitmap. Left 10 and width 20 scan columns 9 to 31; left 0 starts at
  // column 0.
  for (int y = std::max(e.top - 1, 0); y <= std::min(e.top + e.height + 1, h - 1); ++y)
    for (int x = std::max(e.left - 1, 0); x <= std::min(e.left + e.width + 1, w - 1); ++x)
      if (desktop.Image().pixel(x, y) != 0xFFFFFFFF)
        marked[static_cast<std::size_t>(y * w + x)] = true;
}

TEST(PlainBitmapRedraw, ExamplesDifferOnlyNextToEllipses) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(VORN_EXAMPLES))
    if (entry.path().extension() == ".vrn") files.push_back(entry.path());
  // With no example found, the loops below would pass without checking anything.
  ASSERT_FALSE(files.empty());
  // Directory order is unspecified; sorting keeps the printed report in the same order from run to
  // run.
  std::sort(files.begin(), files.end());
  long differing = 0;
  for (const auto& file : files) {
    auto circuit = std::make_unique<Circuit>();
    ResetCircuit(*circuit);
    ASSERT_FALSE(LoadCircuitFile(file.string(), *circuit)) << file;
    for (const float zoom : {1.0f, 2.0f})
      for (const bool blackAndWhite : {false, true}) {
        // Fresh surfaces for each zoom and colour mode keep pixels and noted ellipses of one
        // drawing out of the next. Both redraws share one DrawState, in which only the surface is
        // switched.
        TextlessDesktop desktop;
        NotingBitmap plain;
        DrawState d;
        d.ZoomFactor = zoom;
        d.DrawSurface = &desktop;
        Redraw(*circuit, d, blackAndWhite);
        d.DrawSurface = &plain;
        Redraw(*circuit, d, blackAndWhite);

        std::vector<bool> nearEllipse(static_cast<std::size_t>(DrawingWidth * DrawingHeight));
        for (const EllipseFigure& e : plain.ellipses) MarkEllipse(e, nearEllipse);
        const PixelPicture a = PictureOf(desktop.Image()), b = PictureOf(plain);
        const std::string name = file.filename().string() + " at zoom " + std::to_string(zoom) +
                                 (blackAndWhite ? " in black and white" : " in colour");
        int here = 0;
        for (int y = 0; y < a.height; ++y)
          for (int x = 0; x < a.width; ++x) {
            if (a.At(x, y) == b.At(x, y)) continue;
            ++here;
            bool near = false;
            // Looks at the pixel and its eight neighbours. Inside must be tested before the index
            // is used: from (0, 5), the left neighbour would otherwise land on the last pixel of
            // row 4.
            for (int dy = -1; dy <= 1 && !near; ++dy)
              for (int dx = -1; dx <= 1 && !near; ++dx)
                near = a.Inside(x + dx, y + dy) &&
                       nearEllipse[static_cast<std::size_t>((y + dy) * a.width + x + dx)];
            // Stops the test at the first stray pixel, since one misplaced line could report
            // thousands.
            ASSERT_TRUE(near) << name << ": pixel " << test::Describe(x, y)
                              << " differs away from any ellipse";
          }
        // A drawing without ellipses would leave the tolerance above unused, so each example must
        // contain at least one.
        EXPECT_FALSE(plain.ellipses.empty()) << name;
        std::cout << name << ": " << here << " pixels differ\n";
        differing += here;
      }
  }
  std::cout << "examples: " << differing << " pixels differ in all\n";
}

}  // namespace
}  // namespace vorn
