// The lesson sheet laid out once for every platform: the same page room, the
// same frame, title block, circuit zoom and place, diagram places and pages
// as the desktop's painting of the sheet gave them (its figures, taken from
// it for these cases, with the circuit's bounds it measured at each zoom it
// tried), to the last bit; and drawn in that order on a sheet surface.
#include "sheet/lesson_sheet_layout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/circuit_file.h"
#include "model/constructors.h"
#include "support/headless_run.h"

namespace vorn {
namespace {

const std::string Sequencer = std::string(VORN_EXAMPLES) + "/06_sequenceur.vrn";

// The bounds of the circuit at a zoom, as the desktop measured them.
struct Measured {
  float zoom;
  SheetRect bounds;
};

struct DiagramPart {
  SheetRect area;  // the diagram's room, heading included
  SheetRect plot;
  double scale;
  int width, height;  // of the part's picture
  std::string caption;
};

struct Case {
  const char* name;
  Paper paper;
  SheetArea room;
  enum { Still, Cycle, Crowded } run;
  DiagramPlace place;
  std::vector<Measured> measured;
  SheetRect titleBlock;
  SheetRect circuitArea;
  float zoom;
  double scale;
  std::vector<DiagramPart> diagram;  // in page order
};

constexpr SheetArea A4Room{1047.9200000000001, 718.63999999999999};
constexpr SheetRect A4Block{677.92000000000007, 618.63999999999999, 360, 90};
constexpr SheetRect A4Drawing{10, 10, 1027.9200000000001, 598.63999999999999};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"A4, no run",
       Paper::A4,
       A4Room,
       Case::Still,
       DiagramPlace::BesideCircuit,
       {{1, {10, 24, 691, 472}},
        {1.26830506f,
         {12.683050155639648, 30.439321517944336, 876.1304874420166, 598.37171363830566}},
        {1.26887369f,
         {12.688736915588379, 30.452968597412109, 876.52287197113037, 598.63949966430664}}},
       A4Block,
       A4Drawing,
       1.26887369f,
       1,
       {}},
      {"A3, no run",
       Paper::A3,
       {1513.28, 1047.9200000000001},
       Case::Still,
       DiagramPlace::BesideCircuit,
       {{1, {10, 24, 691, 472}},
        {1.96593225f, {19.659322738647461, 47.182373046875, 1357.4932651519775, 926.9541015625}},
        {1.96798074f,
         {19.679807662963867, 47.231536865234375, 1358.9067401885986, 927.91891479492188}}},
       {1143.28, 947.92000000000007, 360, 90},
       {10, 10, 1493.28, 927.92000000000007},
       1.96798074f,
       1,
       {}},
      {"Letter, a cycle beside the circuit, which the page scales down a little",
       Paper::Letter,
       {981.27999999999997, 741.27999999999997},
       Case::Cycle,
       DiagramPlace::BesideCircuit,
       {{1, {10, 24, 691, 478.20001220703125}},
        {0.920192957f,
         {9.2019290924072266, 22.084630966186523, 635.93314170837402, 440.1160831451416}},
        {0.920077503f,
         {9.200775146484375, 22.081859588623047, 635.85348510742188, 440.06099319458008}}},
       {611.27999999999997, 641.27999999999997, 360, 90},
       {10, 10, 635.85333333333335, 621.27999999999997},
       0.920077503f,
       0.99999976130650836,
       {{{655.85333333333335, 10, 315.42666666666662, 621.27999999999997},
         {655.85333333333335, 32, 315.42666666666662, 599.27999999999997},
         1.024112554112554,
         308,
         418,
         ""}}},
      {"A4, a cycle beside the circuit",
       Paper::A4,
       A4Room,
       Case::Cycle,
       DiagramPlace::BesideCircuit,
       {{1, {10, 24, 691, 478.20001220703125}},
        {0.984486222f,
         {9.8448619842529297, 23.627670288085938, 680.29551887512207, 470.79682922363281}},
        {0.984463751f,
         {9.8446378707885742, 23.627130508422852, 680.27999591827393, 470.78610801696777}}},
       A4Block,
       {10, 10, 680.28000000000009, 598.63999999999999},
       0.984463751f,
       1,
       {{{700.28000000000009, 10, 337.63999999999999, 598.63999999999999},
         {700.28000000000009, 32, 337.63999999999999, 576.63999999999999},
         1.0048809523809523,
         336,
         418,
         ""}}},
      {"A4, a cycle on a page of its own",
       Paper::A4,
       A4Room,
       Case::Cycle,
       DiagramPlace::OwnPage,
       {{1, {10, 24, 691, 478.20001220703125}},
        {1.2518611f,
         {12.518610954284668, 30.044666290283203, 864.78418445587158, 598.38813400268555}},
        {1.252388f,
         {12.523880004882812, 30.05731201171875, 865.14775085449219, 598.63958740234375}}},
       A4Block,
       A4Drawing,
       1.252388f,
       1,
       {{A4Drawing,
         {10, 32, 1027.9200000000001, 576.63999999999999},
         1.2659113300492613,
         812,
         418,
         ""}}},
      {"A4, 97 tracks over six pages of their own",
       Paper::A4,
       A4Room,
       Case::Crowded,
       DiagramPlace::BesideCircuit,
       {{1, {3, 39, 850, 515}},
        {1.16240776f, {3, 45.333904266357422, 988.37139892578125, 598.66609573364258}},
        {1.16235709f, {3, 45.331928253173828, 988.3282470703125, 598.66807174682617}}},
       A4Block,
       A4Drawing,
       1.16235709f,
       0.99995310966435158,
       {}},
  };
  return cases;
}

// The crowded pages: each the whole drawing's room, under a caption.
std::vector<DiagramPart> CrowdedParts() {
  const SheetRect plot{10, 48, 1027.9200000000001, 560.63999999999999};
  const int heights[] = {748, 748, 742, 758, 746, 288};
  std::vector<DiagramPart> parts;
  for (int k = 0; k < 6; ++k)
    parts.push_back({A4Drawing, plot, 0.7268322228952151, 1403, heights[k],
                     "partie " + std::to_string(k + 1) + " sur 6"});
  return parts;
}

std::unique_ptr<Circuit> CrowdedCircuit() {
  auto c = std::make_unique<Circuit>();
  ResetCircuit(*c);
  const auto x = [](int k, int apart) { return static_cast<float>(40 + apart * k); };
  for (int k = 0; k < 26; ++k) AddCylinder(*c, cylinderkind::DoubleActing, x(k, 20), 60);
  for (int k = 0; k < 21; ++k)
    AddValve(*c, valvetype::FiveTwo, actuatorkind::PushButton, actuatorkind::Spring, x(k, 30), 200,
             1);
  for (int k = 0; k < 18; ++k) AddControlElement(*c, elementkind::PushButton, 1, x(k, 40), 300);
  for (int k = 0; k < 9; ++k) AddControlElement(*c, elementkind::RollerSwitch, 1, x(k, 60), 400);
  for (int k = 0; k < 19; ++k) AddMemory(*c, 1, x(k, 30), 480);
  for (int k = 0; k < 4; ++k) AddSequencer(*c, 4, x(k, 150), 520);
  return c;
}

std::vector<std::string> Steps(std::vector<std::string> actions, int steps) {
  actions.insert(actions.end(), static_cast<std::size_t>(steps), "step");
  return actions;
}

void ExpectRect(const SheetRect& got, const SheetRect& want, const char* what) {
  EXPECT_EQ(got.x, want.x) << what;
  EXPECT_EQ(got.y, want.y) << what;
  EXPECT_EQ(got.width, want.width) << what;
  EXPECT_EQ(got.height, want.height) << what;
}

TEST(LessonSheetLayout, IsTheDesktopSheetsToTheLastBit) {
  for (const Case& k : Cases()) {
    SCOPED_TRACE(k.name);
    std::unique_ptr<Circuit> c;
    std::optional<StepRecord> record;
    if (k.run == Case::Crowded) {
      c = CrowdedCircuit();
      record.emplace(test::RecordHeadless(*c, Steps({}, 30)));
    } else {
      c = std::make_unique<Circuit>();
      ASSERT_FALSE(LoadCircuitFile(Sequencer, *c).has_value());
      if (k.run == Case::Cycle) record.emplace(test::RecordHeadless(*c, Steps({"element:1"}, 28)));
    }
    const SheetArea room = PaperRoom(k.paper);
    EXPECT_EQ(room.width, k.room.width);
    EXPECT_EQ(room.height, k.room.height);

    LessonSheetContent sheet;
    sheet.circuit = c.get();
    sheet.title = "06_sequenceur.vrn";
    sheet.date = CalendarDate{2027, 1, 4};
    sheet.record = record ? &*record : nullptr;
    sheet.diagramPlace = k.place;
    std::vector<float> asked;
    const CircuitBounds measured = [&](float zoom) {
      asked.push_back(zoom);
      for (const Measured& m : k.measured)
        if (m.zoom == zoom) return m.bounds;
      ADD_FAILURE() << "measured at zoom " << zoom;
      return SheetRect{};
    };
    const LessonSheetLayout layout = LayOutLessonSheet(sheet, room, measured);

    std::vector<float> expectedZooms;
    for (const Measured& m : k.measured) expectedZooms.push_back(m.zoom);
    EXPECT_EQ(asked, expectedZooms);
    const std::vector<DiagramPart> parts = k.run == Case::Crowded ? CrowdedParts() : k.diagram;
    const bool apart = k.place == DiagramPlace::OwnPage || k.run == Case::Crowded;
    ASSERT_EQ(layout.pages.size(), apart ? 1 + parts.size() : 1);
    for (std::size_t p = 0; p < layout.pages.size(); ++p) {
      SCOPED_TRACE(p);
      const SheetPage& page = layout.pages[p];
      ExpectRect(page.frame, {0.75, 0.75, room.width - 1.5, room.height - 1.5}, "frame");
      ExpectRect(page.titleBlock.outline, k.titleBlock, "title block");
      ASSERT_EQ(page.titleBlock.texts.size(), 4u);
      EXPECT_EQ(page.circuit.has_value(), p == 0);
      EXPECT_EQ(page.diagram.has_value(), apart ? p > 0 : !parts.empty());
      if (page.circuit) {
        EXPECT_EQ(page.circuit->zoom, k.zoom);
        const DrawingPlacement& at = page.circuit->placement;
        ExpectRect(at.clip, k.circuitArea, "circuit's room");
        EXPECT_EQ(at.to, k.circuitArea.Centre());
        EXPECT_EQ(at.scale, k.scale);
        EXPECT_EQ(at.from, k.measured.back().bounds.Centre());
      }
      if (page.diagram) {
        const DiagramPart& want = parts[apart ? p - 1 : 0];
        const DiagramOnSheet& got = *page.diagram;
        ASSERT_TRUE(layout.diagram);
        EXPECT_EQ(got.part, apart ? p - 1 : 0);
        EXPECT_EQ(layout.diagram->scale, want.scale);
        EXPECT_EQ(layout.diagram->view.width, want.width);
        EXPECT_EQ(layout.diagram->pages[got.part].height, want.height);
        EXPECT_EQ(got.heading.utf8, "Diagramme des phases");
        ExpectRect(got.heading.box, {want.area.x, want.area.y, want.area.width, 22}, "heading");
        EXPECT_EQ(got.caption.has_value(), !want.caption.empty());
        if (got.caption) {
          EXPECT_EQ(got.caption->utf8, want.caption);
          ExpectRect(got.caption->box, {want.area.x, want.area.y + 19, want.area.width, 16},
                     "caption");
        }
        EXPECT_EQ(got.placement.to, want.plot.TopLeft());
        EXPECT_EQ(got.placement.scale, want.scale);
        ExpectRect(got.placement.clip,
                   {want.plot.x, want.plot.y, want.width * want.scale, want.height * want.scale},
                   "diagram's picture");
      }
    }
  }
}

TEST(LessonSheetLayout, TheTitleBlocksBoxesAndTexts) {
  const TitleBlock block = LayOutTitleBlock({A4Room.width - 10, A4Room.height - 10},
                                            "06_sequenceur.vrn", CalendarDate{2027, 1, 4});
  ExpectRect(block.outline, A4Block, "outline");
  const std::vector<SheetText> want = {
      {{683.92000000000007, 621.63999999999999, 348, 20},
       "06_sequenceur.vrn",
       {15, true},
       SheetTextAlign::Middle,
       true},
      {{683.92000000000007, 647.63999999999999, 348, 20},
       "Date : 04/01/2027",
       {13, false},
       SheetTextAlign::Middle,
       true},
      {{683.92000000000007, 673.63999999999999, 204, 32},
       "Nom :",
       {13, false},
       SheetTextAlign::Top,
       true},
      {{899.92000000000007, 673.63999999999999, 132, 32},
       "Classe :",
       {13, false},
       SheetTextAlign::Top,
       true},
  };
  EXPECT_EQ(block.texts, want);
  // Under the title, under the date, between the name and the class.
  const SheetLine rules[] = {{{677.92, 644.64}, {1037.92, 644.64}},
                             {{677.92, 670.64}, {1037.92, 670.64}},
                             {{893.92, 670.64}, {893.92, 708.64}}};
  ASSERT_EQ(block.rules.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_NEAR(block.rules[k].from.x, rules[k].from.x, 1e-9) << k;
    EXPECT_NEAR(block.rules[k].from.y, rules[k].from.y, 1e-9) << k;
    EXPECT_NEAR(block.rules[k].to.x, rules[k].to.x, 1e-9) << k;
    EXPECT_NEAR(block.rules[k].to.y, rules[k].to.y, 1e-9) << k;
  }
  // Without a date, its line is left to fill in.
  EXPECT_EQ(LayOutTitleBlock({0, 0}, "x", std::nullopt).texts[1].utf8, "Date : ");
  EXPECT_EQ(SheetFileName("/home/prof/lecons/verin.vrn"), "verin.vrn");
  EXPECT_EQ(SheetFileName("verin.vrn"), "verin.vrn");
  EXPECT_EQ(SheetFileName(""), UntitledSheetText);
}

}  // namespace
}  // namespace vorn
