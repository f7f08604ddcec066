// The phase diagram's picture is painted and encoded a band of rows at a time:
// whatever the height of a band, its rows are those of the whole picture
// painted at once (texts, marks and lines crossing from one band to the next
// included), and the PNG file is the one the whole picture makes.
#include "picture/diagram_picture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "model/circuit_file.h"
#include "picture/picture_export.h"
#include "picture/raster_surface.h"
#include "support/gui_app.h"
#include "support/headless_run.h"
#include "support/image_difference.h"

namespace vorn {
namespace {

TEST(DiagramPicture, BandsHoldTheRowsOfTheWholePicture) {
  test::EnsureGuiApplication();
  auto c = std::make_unique<Circuit>();
  ResetCircuit(*c);
  ASSERT_FALSE(LoadCircuitFile(std::string(VORN_EXAMPLES) + "/06_sequenceur.vrn", *c));
  // A track named with a capital accent, whose ink rises above the text's box.
  for (int i = 1; i <= c->textLabel.count; ++i) {
    TextLabel& label = c->textLabel[i];
    if (LabelText(label) != "V\xE9rin A") continue;
    const std::string name = "\xC9jecteur A";
    std::copy(name.begin(), name.end(), label.chars);
    label.length = static_cast<std::uint8_t>(name.size());
  }
  // Started, stopped and started again: marks on the axis, the sequencer's
  // numbers and every track moving.
  std::vector<std::string> actions = {"element:1"};
  for (int i = 0; i < 40; ++i) actions.push_back(i == 17 || i == 25 ? "element:1" : "step");
  const StepRecord record = test::RecordHeadless(*c, actions);
  const DiagramLabels labels = LabelTracks(*c, record);
  ASSERT_EQ(labels.cylinders.at(0), "\xC9jecteur A");
  const DiagramView view = WholeDiagram(record);

  RasterSurface whole(view.width, view.height);
  SurfaceCanvas canvas(whole);
  DrawDiagram(canvas, record, labels, view);

  for (const int bandRows : {1, 2, 7, 13, 64, view.height - 1, view.height, view.height + 5}) {
    QImage assembled(view.width, view.height, QImage::Format_RGB32);
    assembled.fill(Qt::black);
    int next = 0;
    ASSERT_TRUE(
        PaintDiagramBands(record, labels, view, bandRows, [&](const QImage& band, int rows) {
          EXPECT_LE(rows, band.height());
          for (int y = 0; y < rows && next < view.height; ++y, ++next)
            std::copy_n(band.constScanLine(y), assembled.bytesPerLine(), assembled.scanLine(next));
          return true;
        }));
    EXPECT_EQ(next, view.height);
    EXPECT_EQ(assembled, whole.Image())
        << bandRows << " rows a band: " << test::FirstDifference(assembled, whole.Image());
  }
  EXPECT_EQ(DiagramPngBytes(record, labels), PngFileBytes(whole.Image()));
}

}  // namespace
}  // namespace vorn
