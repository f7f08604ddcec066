// The whole diagram of a long run drawn band by band, as a picture too large
// to hold at once is: the bands cover it row for row, each within its limits,
// and together they are the very pixels of the diagram drawn at once.
#include "diagram/diagram_bands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bitmap/bitmap_surface.h"
#include "model/constructors.h"
#include "model/cylinder_geometry.h"

namespace vorn {
namespace {

// Letters whose covered pixels reach a pixel beyond the text's box on every
// side, in a pattern, so that a band that cuts a text shows where it cuts.
class PatternLetters : public TextPainter {
 public:
  TextLayout Layout(std::string_view utf8, int pixelSize) override {
    TextLayout t;
    t.advance = 5 * static_cast<int>(utf8.size());
    t.lineHeight = pixelSize + 3;
    t.ascent = pixelSize;
    t.maskLeft = -1;
    t.maskTop = -1;
    t.maskWidth = t.advance + 2;
    t.maskHeight = t.lineHeight + 2;
    for (int y = 0; y < t.maskHeight; ++y)
      for (int x = 0; x < t.maskWidth; ++x)
        t.covered.push_back(static_cast<std::uint8_t>((x * 3 + y + utf8.size()) % 4 == 0));
    return t;
  }
};

// Counts the texts it passes on.
class CountingCanvas final : public DiagramCanvas {
 public:
  explicit CountingCanvas(DiagramCanvas& canvas) : canvas_(canvas) {}
  void Polyline(std::span<const Pixel> points, Rgb colour, int width, bool dotted,
                std::string_view role) override {
    canvas_.Polyline(points, colour, width, dotted, role);
  }
  void FilledPolygon(std::span<const Pixel> points, Rgb colour) override {
    canvas_.FilledPolygon(points, colour);
  }
  void Text(int x, int y, std::string_view cp1252, Rgb colour) override {
    ++texts;
    canvas_.Text(x, y, cp1252, colour);
  }
  int texts = 0;

 private:
  DiagramCanvas& canvas_;
};

// One of each device that has a track, run for 600 steps: long enough for
// the narrowest steps and a picture of thousands of pixels across.
std::unique_ptr<StepRecord> LongRun(Circuit& c) {
  ResetCircuit(c);
  AddCylinder(c, cylinderkind::DoubleActing, 300, 60);
  AddValve(c, valvetype::FiveTwo, actuatorkind::PushButton, actuatorkind::Spring, 80, 160, 1);
  AddControlElement(c, elementkind::PushButton, 1, 60, 400);
  AddControlElement(c, elementkind::RollerSwitch, 1, 200, 400);
  AddMemory(c, 1, 300, 400);
  AddSequencer(c, 4, 400, 400);
  auto record = std::make_unique<StepRecord>(c);
  for (int s = 0; s < 600; ++s) {
    const int phase = s % 23;
    c.cylinder[1].position = static_cast<std::int16_t>(
        std::min(RodInPosition + phase, static_cast<int>(RodOutPosition)));
    c.valve[1].position = static_cast<std::uint8_t>(phase < 11 ? 2 : 1);
    c.controlElement[1].position = phase == 1 ? 2 : 1;
    c.controlElement[2].position = phase >= 9 && phase < 15 ? 2 : 1;
    c.memory[1].position = phase < 5 ? 2 : 1;
    c.sequencer[1].currentStep = static_cast<std::uint8_t>(1 + s / 7 % 4);
    std::vector<OperatedDevice> operated;
    if (phase == 1) operated.push_back({pick::ControlElement, 1});
    record->Append(c, operated);
  }
  return record;
}

TEST(DiagramBands, BandsCoverTheWholeRowForRowWithinTheirLimits) {
  const DiagramView whole{.firstStep = 0, .stepWidth = 3, .top = 0, .width = 1000, .height = 131};
  struct Case {
    int maxRows;
    std::size_t maxPixels;
    int rows;  // of each band but the last
  };
  for (const Case& k : {Case{64, 1 << 22, 64}, Case{64, 10 * 1000 + 999, 10}, Case{64, 999, 1},
                        Case{200, 1 << 22, 131}}) {
    SCOPED_TRACE(testing::Message() << k.maxRows << " rows, " << k.maxPixels << " pixels");
    const std::vector<DiagramView> bands = DiagramBands(whole, k.maxRows, k.maxPixels);
    int top = 0;
    for (const DiagramView& band : bands) {
      EXPECT_EQ(band.top, top);
      EXPECT_EQ(band.height, std::min(k.rows, whole.height - top));
      EXPECT_EQ(band.width, whole.width);
      EXPECT_EQ(band.firstStep, whole.firstStep);
      EXPECT_EQ(band.stepWidth, whole.stepWidth);
      top += band.height;
    }
    EXPECT_EQ(top, whole.height);
  }
}

TEST(DiagramBands, TheBandsAreThePixelsOfTheWholeDiagramAndDrawOnlyTheirOwnTexts) {
  auto c = std::make_unique<Circuit>();
  const std::unique_ptr<StepRecord> record = LongRun(*c);
  const DiagramLabels labels = LabelTracks(*c, *record);
  const DiagramView whole = WholeDiagram(*record);
  ASSERT_GT(whole.width, 1500);
  ASSERT_EQ(whole.stepWidth, DiagramMinStepWidth);

  PatternLetters letters;
  BitmapSurface picture(whole.width, whole.height, &letters);
  SurfaceCanvas surfaceCanvas(picture);
  CountingCanvas canvas(surfaceCanvas);
  DrawDiagram(canvas, *record, labels, whole);

  // Bands of 16 rows cut through tracks, names, marks and the step numbers.
  const std::vector<DiagramView> bands = DiagramBands(whole, 16, std::size_t{1} << 22);
  ASSERT_GT(bands.size(), 10u);
  int bandTexts = 0;
  for (const DiagramView& band : bands) {
    SCOPED_TRACE(testing::Message() << "band from row " << band.top);
    BitmapSurface part(band.width, band.height, &letters);
    SurfaceCanvas partSurface(part);
    CountingCanvas partCanvas(partSurface);
    DrawDiagramBand(partCanvas, *record, labels, band);
    const auto width = static_cast<std::size_t>(whole.width);
    for (int y = 0; y < band.height; ++y) {
      const std::uint32_t* drawn = part.Pixels() + static_cast<std::size_t>(y) * width;
      const std::uint32_t* expected =
          picture.Pixels() + static_cast<std::size_t>(band.top + y) * width;
      ASSERT_TRUE(std::equal(drawn, drawn + width, expected)) << "row " << band.top + y;
    }
    bandTexts += partCanvas.texts;
  }
  // Each text goes to the few bands it may reach (four at most, at 16 rows
  // a band), not to every band.
  EXPECT_LE(bandTexts, 4 * canvas.texts);
}

}  // namespace
}  // namespace vorn
