// The circuit's GRAFCET on the lesson sheet: beside the circuit when it fits
// there, the circuit taking the rest of the room; else on pages of its own
// after the circuit's, cut between its rows into bands that cover it, a page
// each; on a page of its own when the run's diagram is beside the circuit; and
// drawn on the sheet's SVG pages with its texts, red where they do not parse.
// A circuit without a chart keeps the sheet it had.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "grafcet/chart_layout.h"
#include "model/circuit_file.h"
#include "sheet/lesson_sheet_layout.h"
#include "sheet/sheet_chart_layout.h"
#include "sheet/svg_sheet.h"
#include "support/chart_fixtures.h"
#include "support/headless_run.h"

namespace vorn {
namespace {

const std::string Sequencer = std::string(VORN_EXAMPLES) + "/06_sequenceur.vrn";

// The sequencer's bounds as the desktop measures them at zoom 1, grown with
// the zoom.
SheetRect Bounds(float zoom) {
  return {10.0 * zoom, 24.0 * zoom, 691.0 * zoom, 472.0 * zoom};
}

std::unique_ptr<Circuit> SequencerWith(const Grafcet& chart) {
  auto c = std::make_unique<Circuit>();
  EXPECT_FALSE(LoadCircuitFile(Sequencer, *c).has_value());
  c->grafcet = chart;
  return c;
}

// A cycle of `steps` steps, each with an action.
Grafcet LongCycle(int steps) {
  Grafcet g;
  test::ChartBuilder b(g);
  b.InitialStep(0);
  for (int i = 1; i < steps; ++i) b.Step(i, {"A+"});
  for (int i = 1; i < steps; ++i) b.Transition(i, {i - 1}, {i}, "a1.b1");
  b.Transition(steps, {steps - 1}, {0}, "fin");
  return g;
}

LessonSheetLayout LayOut(const Circuit& c, const StepRecord* record = nullptr,
                         DiagramPlace place = DiagramPlace::BesideCircuit) {
  LessonSheetContent sheet;
  sheet.circuit = &c;
  sheet.record = record;
  sheet.diagramPlace = place;
  return LayOutLessonSheet(sheet, PaperRoom(Paper::A4), Bounds);
}

bool Within(const SheetRect& inner, const SheetRect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() + 1e-9 &&
         inner.Bottom() <= outer.Bottom() + 1e-9;
}

TEST(SheetChart, BesideTheCircuitWhenItFits) {
  const auto c = SequencerWith(test::LinearCycle());
  const auto without = SequencerWith({});
  const LessonSheetLayout plain = LayOut(*without);
  const LessonSheetLayout l = LayOut(*c);
  ASSERT_EQ(l.pages.size(), 1u);
  ASSERT_TRUE(l.chart);
  EXPECT_EQ(l.chart->width, LayOutGrafcet(c->grafcet).width);
  const SheetPage& page = l.pages[0];
  ASSERT_TRUE(page.chart && page.circuit);
  const ChartOnSheet& chart = *page.chart;
  EXPECT_EQ(chart.heading.utf8, "GRAFCET");
  EXPECT_GE(chart.placement.scale, 0.8);
  EXPECT_LE(chart.placement.scale, 1.0);
  EXPECT_EQ(chart.placement.from, (SheetPoint{0, 0}));
  EXPECT_DOUBLE_EQ(chart.placement.clip.width, l.chart->width * chart.placement.scale);
  EXPECT_DOUBLE_EQ(chart.placement.clip.height, l.chart->height * chart.placement.scale);
  const SheetRect& room = plain.pages[0].circuit->placement.clip;
  EXPECT_DOUBLE_EQ(chart.placement.clip.Right(), room.Right()) << "on the right";
  EXPECT_TRUE(Within(chart.placement.clip, room));
  EXPECT_GE(chart.heading.box.y, room.y);
  EXPECT_LE(chart.heading.box.Bottom(), chart.placement.clip.y);
  // The circuit has the rest, left of the chart.
  const SheetRect& circuit = page.circuit->placement.clip;
  EXPECT_EQ(circuit.x, room.x);
  EXPECT_LT(circuit.Right(), chart.placement.clip.x);
  EXPECT_EQ(circuit.height, room.height);
  EXPECT_LT(page.circuit->zoom, plain.pages[0].circuit->zoom);
}

TEST(SheetChart, OnPagesOfItsOwnCutBetweenItsRowsWhenTooLarge) {
  const auto c = SequencerWith(LongCycle(24));
  const auto without = SequencerWith({});
  const LessonSheetLayout plain = LayOut(*without);
  const LessonSheetLayout l = LayOut(*c);
  ASSERT_TRUE(l.chart);
  ASSERT_GE(l.pages.size(), 3u) << "too tall for one page at a readable size";
  EXPECT_FALSE(l.pages[0].chart);
  EXPECT_EQ(l.pages[0].circuit->placement, plain.pages[0].circuit->placement)
      << "the circuit's page as without a chart";
  double covered = 0;
  for (std::size_t p = 1; p < l.pages.size(); ++p) {
    SCOPED_TRACE(p);
    const SheetPage& page = l.pages[p];
    ASSERT_TRUE(page.chart);
    EXPECT_FALSE(page.circuit);
    EXPECT_EQ(page.titleBlock.texts, plain.pages[0].titleBlock.texts) << "its own title block";
    const DrawingPlacement& at = page.chart->placement;
    EXPECT_EQ(page.chart->heading.utf8, p == 1 ? "GRAFCET" : "GRAFCET (suite)");
    EXPECT_GE(at.scale, 0.75);
    EXPECT_DOUBLE_EQ(at.from.y, covered) << "each band where the last one ended";
    EXPECT_TRUE(Within(at.clip, plain.pages[0].circuit->placement.clip)) << "above the title block";
    covered += at.clip.height / at.scale;
  }
  EXPECT_NEAR(covered, l.chart->height, 1e-6) << "the bands cover the chart";
  // No cut goes through a step, an action or a transition.
  for (std::size_t p = 2; p < l.pages.size(); ++p) {
    const int cut = static_cast<int>(l.pages[p].chart->placement.from.y);
    for (std::size_t s = 1; s < l.chart->steps.size(); ++s) {
      const ChartBox& b = l.chart->steps[s].square;
      EXPECT_FALSE(b.y <= cut && cut <= b.Bottom()) << "cut at " << cut << " through step " << s;
    }
    for (std::size_t t = 1; t < l.chart->transitions.size(); ++t) {
      const ChartBox& b = l.chart->transitions[t].hit;
      EXPECT_FALSE(b.y <= cut && cut <= b.Bottom()) << "cut at " << cut << " through " << t;
    }
  }
}

TEST(SheetChart, APageOfItsOwnWhenTheDiagramIsBesideTheCircuit) {
  const auto c = SequencerWith(test::LinearCycle());
  const StepRecord record = test::RecordHeadless(*c, {"element:1", "step", "step", "step"});
  const auto without = SequencerWith({});
  const LessonSheetLayout plain = LayOut(*without, &record);
  const LessonSheetLayout l = LayOut(*c, &record);
  ASSERT_EQ(l.pages.size(), 2u);
  EXPECT_EQ(l.pages[0].circuit->placement, plain.pages[0].circuit->placement);
  EXPECT_TRUE(l.pages[0].diagram);
  EXPECT_FALSE(l.pages[0].chart);
  EXPECT_TRUE(l.pages[1].chart);
  EXPECT_FALSE(l.pages[1].diagram || l.pages[1].circuit);

  // With the diagram on pages of its own, the chart beside the circuit again.
  const LessonSheetLayout apart = LayOut(*c, &record, DiagramPlace::OwnPage);
  ASSERT_EQ(apart.pages.size(), 2u);
  EXPECT_TRUE(apart.pages[0].chart && apart.pages[0].circuit);
  EXPECT_TRUE(apart.pages[1].diagram);
}

TEST(SheetChart, TransitionsWithoutStepsAreNoChart) {
  Grafcet g;
  g.transitionCount = 2;
  const auto c = SequencerWith(g);
  const auto without = SequencerWith({});
  const LessonSheetLayout l = LayOut(*c);
  EXPECT_FALSE(l.chart);
  ASSERT_EQ(l.pages.size(), 1u);
  EXPECT_FALSE(l.pages[0].chart);
  EXPECT_EQ(l.pages[0].circuit->placement, LayOut(*without).pages[0].circuit->placement);
}

// Every character 7 pixels wide at 13 pixels; the ascent 90 % of the size.
class EvenFont final : public TextMeasure {
 public:
  TextMetrics Measure(std::string_view utf8, int pixels, bool) override {
    std::size_t letters = 0;
    for (const char ch : utf8) letters += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    return {static_cast<double>(letters) * 7.0 * pixels / 13, 0.9 * pixels, 0.25 * pixels};
  }
};

TEST(SheetChart, DrawnOnTheSheetsPagesWithItsTextsAndProblems) {
  const auto c = SequencerWith(test::LinearCycle());
  GrafcetProblems problems;
  problems.receptivity[3] = "réceptivité incomplète";
  problems.unknownNames = {"m"};
  for (const bool greys : {false, true}) {
    SCOPED_TRACE(greys);
    LessonSheetContent sheet;
    sheet.circuit = c.get();
    sheet.blackAndWhite = greys;
    sheet.grafcetProblems = &problems;
    EvenFont font;
    SvgSheetSurface surface(font, PaperRoom(Paper::A4), PaperRoomMm(Paper::A4), "Vorn Sans");
    DrawLessonSheet(sheet, PaperRoom(Paper::A4), surface);
    const std::vector<std::string> pages = surface.Pages();
    ASSERT_EQ(pages.size(), 1u);
    const std::string& page = pages[0];
    EXPECT_NE(page.find(">GRAFCET</text>"), std::string::npos);
    for (const char* text : {">(1)</text>", ">m.a0.b0</text>", ">A+</text>", ">b0</text>"})
      EXPECT_NE(page.find(text), std::string::npos) << text;
    const std::string red = greys ? "#575757" : "#ff0000";
    EXPECT_NE(page.find("fill=\"" + red + "\">réceptivité incomplète</text>"), std::string::npos);
    EXPECT_NE(page.find("fill=\"" + red + "\">« m » : aucun composant ne porte ce nom</text>"),
              std::string::npos);
    EXPECT_NE(page.find("vorn-sheet-clip-2"), std::string::npos) << "the chart's own clip";
  }
}

}  // namespace
}  // namespace vorn
