// The phase diagram as it is drawn, read from a canvas that keeps every
// figure: where each track lies, on which step line each change shows, and
// what a view of part of a long run shows.
#include "diagram/diagram_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "diagram/diagram_canvas.h"
#include "diagram/diagram_labels.h"
#include "model/constructors.h"
#include "model/cp1252.h"
#include "model/cylinder_geometry.h"
#include "model/part_names.h"
#include "sim/sim_fixture.h"
#include "sim/time_step.h"
#include "support/chart_builder.h"

namespace vorn {
namespace {

struct DrawnPolyline {
  std::vector<Pixel> points;
  Rgb colour;
  int width;
  bool dotted;
  std::string role;
};

struct DrawnText {
  int x, y;
  std::string text;
};

class RecordingCanvas final : public DiagramCanvas {
 public:
  void Polyline(std::span<const Pixel> points, Rgb colour, int width, bool dotted,
                std::string_view role) override {
    polylines.push_back({{points.begin(), points.end()}, colour, width, dotted, std::string(role)});
  }
  void FilledPolygon(std::span<const Pixel> points, Rgb) override {
    marks.emplace_back(points.begin(), points.end());
  }
  void Text(int x, int y, std::string_view cp1252, Rgb) override {
    texts.push_back({x, y, std::string(cp1252)});
  }

  // The polylines of one role, in the order drawn.
  std::vector<DrawnPolyline> Role(std::string_view role) const {
    std::vector<DrawnPolyline> found;
    for (const DrawnPolyline& p : polylines)
      if (p.role == role) found.push_back(p);
    return found;
  }
  const DrawnPolyline& Only(std::string_view role) const {
    static DrawnPolyline none;
    for (const DrawnPolyline& p : polylines)
      if (p.role == role) return p;
    ADD_FAILURE() << "no " << role << " track";
    return none;
  }
  std::optional<DrawnText> TextOf(std::string_view text) const {
    for (const DrawnText& t : texts)
      if (t.text == text) return t;
    return std::nullopt;
  }

  std::vector<DrawnPolyline> polylines;
  std::vector<std::vector<Pixel>> marks;
  std::vector<DrawnText> texts;
};

// The x where a held track (a valve, a button, a switch) goes from one level
// to another, given the level it leaves; nothing when it never does.
std::optional<int> ChangeFrom(const DrawnPolyline& track, int y) {
  for (std::size_t i = 1; i < track.points.size(); ++i)
    if (track.points[i - 1].y == y && track.points[i].y != y) {
      EXPECT_EQ(track.points[i].x, track.points[i - 1].x) << "a held track changes upright";
      return track.points[i].x;
    }
  return std::nullopt;
}

// One of each device that has a track, and a run of it through the states
// the tests set, step after step.
class DiagramTest : public ::testing::Test {
 protected:
  DiagramTest() : c(std::make_unique<Circuit>()) {
    ResetCircuit(*c);
    AddCylinder(*c, cylinderkind::DoubleActing, 300, 60);
    AddValve(*c, valvetype::FiveTwo, actuatorkind::PushButton, actuatorkind::Spring, 80, 160, 1);
    AddControlElement(*c, elementkind::PushButton, 1, 60, 400);
    AddControlElement(*c, elementkind::RollerSwitch, 1, 200, 400);
    AddMemory(*c, 1, 300, 400);
    AddSequencer(*c, 4, 400, 400);
    record = std::make_unique<StepRecord>(*c);
  }

  struct State {
    int piston = RodInPosition;
    int valve = 1;
    bool pressed = false, touched = false, set = false;
    int sequencerStep = 0;
    bool clicked = false;  // the button, before this step
  };
  void Append(const State& s) {
    c->cylinder[1].position = static_cast<std::int16_t>(s.piston);
    c->valve[1].position = static_cast<std::uint8_t>(s.valve);
    c->controlElement[1].position = s.pressed ? 2 : 1;
    c->controlElement[2].position = s.touched ? 2 : 1;
    c->memory[1].position = s.set ? 2 : 1;
    c->sequencer[1].currentStep = static_cast<std::uint8_t>(s.sequencerStep);
    std::vector<OperatedDevice> operated;
    if (s.clicked) operated.push_back({pick::ControlElement, 1});
    record->Append(*c, operated);
  }

  RecordingCanvas Draw(const DiagramView& view) const {
    RecordingCanvas canvas;
    DrawDiagram(canvas, *record, LabelTracks(*c, *record), view);
    return canvas;
  }

  std::unique_ptr<Circuit> c;
  std::unique_ptr<StepRecord> record;
};

TEST_F(DiagramTest, EachTrackLiesInItsOwnBandUnderItsName) {
  Append({});
  Append({.piston = 5, .valve = 2, .pressed = true, .set = true, .sequencerStep = 1});
  Append({.piston = RodOutPosition, .valve = 2, .touched = true, .set = true, .sequencerStep = 2});
  const DiagramView view = WholeDiagram(*record);
  const RecordingCanvas canvas = Draw(view);

  // The bands are cut by the grey lines across the whole picture.
  std::vector<int> cuts;
  for (const DrawnPolyline& p : canvas.Role("grid"))
    if (p.points.front().x == 0 && p.points.back().x == view.width - 1)
      cuts.push_back(p.points.front().y);
  ASSERT_EQ(cuts.size(), 6u);
  ASSERT_TRUE(std::is_sorted(cuts.begin(), cuts.end()));

  struct Band {
    const char* role;
    const char* name;
  };
  const Band bands[] = {{"stroke", "V\xE9rin 1"},   {"valve", "Distributeur 1"},
                        {"button", "Bouton 1"},     {"switch", "Capteur 2"},
                        {"memory", "M\xE9moire 1"}, {"sequencer", "S\xE9quenceur 1"}};
  int top = 0;
  for (std::size_t b = 0; b < std::size(bands); ++b) {
    SCOPED_TRACE(bands[b].role);
    const int bottom = cuts[b];
    for (const Pixel& p : canvas.Only(bands[b].role).points) {
      EXPECT_GT(p.y, top);
      EXPECT_LT(p.y, bottom);
    }
    const std::optional<DrawnText> name = canvas.TextOf(bands[b].name);
    ASSERT_TRUE(name);
    EXPECT_GT(name->y, top);
    EXPECT_LT(name->y + DiagramTextHeight, bottom);
    EXPECT_LT(name->x, DiagramLabelWidth);
    top = bottom;
  }

  // The stroke runs between the faint rod-in and rod-out lines of its band.
  const DrawnPolyline stroke = canvas.Only("stroke");
  std::vector<int> rodLines;
  for (const DrawnPolyline& p : canvas.Role("grid"))
    if (p.points.front().y == p.points.back().y && p.points.front().x > 0)
      rodLines.push_back(p.points.front().y);
  ASSERT_EQ(rodLines.size(), 2u);
  EXPECT_EQ(stroke.points.front().y, std::max(rodLines[0], rodLines[1]));  // rod in
  EXPECT_EQ(stroke.points.back().y, std::min(rodLines[0], rodLines[1]));   // rod out

  // The axis under the tracks, inside the picture the view declares.
  const std::optional<DrawnText> axis = canvas.TextOf("Pas");
  ASSERT_TRUE(axis);
  EXPECT_GT(axis->y, cuts.back());
  EXPECT_LE(axis->y + DiagramTextHeight, view.height);
  for (const DrawnText& t : canvas.texts) EXPECT_LE(t.y + DiagramTextHeight, view.height);
}

// A click at step 1 presses the button, switches the valve and starts the
// stroke; the rod reaches the limit switch at step 7.
TEST_F(DiagramTest, APartsOwnNameNamesItsTrackTheOthersAreNamedAsBefore) {
  // Free texts over the cylinder and beside the button, as a lesson has them.
  for (const auto& [x, y, text] : {std::tuple{300.0f, 30.0f, "Vérin"}, {85.0f, 410.0f, "Marche"}}) {
    TextLabel& t = c->textLabel.Append();
    t = TextLabel{};
    t.x = x;
    t.y = y;
    t.size = 1;
    const std::string bytes = Utf8ToCp1252(text);
    t.length = static_cast<std::uint8_t>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), t.chars);
  }
  Append({});
  const DiagramLabels before = LabelTracks(*c, *record);
  EXPECT_EQ(before.cylinders, std::vector<std::string>{"V\xE9rin"});
  EXPECT_EQ(before.buttons, std::vector<std::string>{"Marche"});

  ASSERT_EQ(SetPartName(*c, table::Cylinder, 1, "1A"), std::nullopt);
  ASSERT_EQ(SetPartName(*c, table::Valve, 1, "1V1"), std::nullopt);
  ASSERT_EQ(SetPartName(*c, table::ControlElement, 2, "a0"), std::nullopt);
  ASSERT_EQ(SetPartName(*c, table::Memory, 1, "Mémo"), std::nullopt);
  const DiagramLabels named = LabelTracks(*c, *record);
  EXPECT_EQ(named.cylinders, std::vector<std::string>{"1A"});  // before the text over it
  EXPECT_EQ(named.valves, std::vector<std::string>{"1V1"});
  EXPECT_EQ(named.buttons, std::vector<std::string>{"Marche"});
  EXPECT_EQ(named.switches, std::vector<std::string>{"a0"});
  EXPECT_EQ(named.memories, std::vector<std::string>{"M\xE9mo"});
  EXPECT_EQ(named.sequencers, before.sequencers);
  EXPECT_EQ(named.sequencers, std::vector<std::string>{"S\xE9quenceur 1"});
  // The drawn diagram writes them at its tracks.
  const RecordingCanvas canvas = Draw(WholeDiagram(*record));
  EXPECT_TRUE(canvas.TextOf("1A"));
  EXPECT_TRUE(canvas.TextOf("a0"));
  EXPECT_FALSE(canvas.TextOf("V\xE9rin 1"));
}

TEST_F(DiagramTest, AChangeShowsOnTheLineOfTheStepThatMadeIt) {
  Append({});
  for (int s = 1; s <= 9; ++s) {
    const int piston = std::min(RodInPosition + s, RodOutPosition);
    Append({.piston = piston,
            .valve = 2,
            .pressed = s == 1,
            .touched = piston == RodOutPosition,
            .sequencerStep = s >= 3 ? 2 : 1,
            .clicked = s == 1});
  }
  const DiagramView view = WholeDiagram(*record);
  const RecordingCanvas canvas = Draw(view);

  // One point of the stroke on every step line.
  const DrawnPolyline stroke = canvas.Only("stroke");
  ASSERT_EQ(stroke.points.size(), 10u);
  const auto line = [&](int step) { return stroke.points.front().x + step * view.stepWidth; };
  for (int s = 0; s < 10; ++s) EXPECT_EQ(stroke.points[static_cast<std::size_t>(s)].x, line(s));
  EXPECT_GT(stroke.points[0].y, stroke.points[1].y) << "the stroke leaves rod in from line 0";

  // The click's mark, the valve and the button begin on line 0, where step 1
  // starts, together with the stroke it starts.
  ASSERT_EQ(canvas.marks.size(), 1u);
  EXPECT_EQ(canvas.marks[0].front().x, line(0));
  const DrawnPolyline valve = canvas.Only("valve");
  EXPECT_EQ(ChangeFrom(valve, valve.points.front().y), line(0));
  const DrawnPolyline button = canvas.Only("button");
  EXPECT_EQ(ChangeFrom(button, button.points.front().y), line(0));
  // The limit switch changes on the line where the rod reaches it.
  const DrawnPolyline limit = canvas.Only("switch");
  EXPECT_EQ(ChangeFrom(limit, limit.points.front().y), line(7));
  // The sequencer's step number stands where step 3 takes it to step 2,
  // above the axis and its own step numbers.
  const std::optional<DrawnText> axis = canvas.TextOf("Pas");
  ASSERT_TRUE(axis);
  EXPECT_TRUE(std::any_of(canvas.texts.begin(), canvas.texts.end(), [&](const DrawnText& t) {
    return t.text == "2" && t.x == line(2) + 2 && t.y < axis->y;
  }));
  // The current step is the last.
  const DrawnPolyline current = canvas.Only("current");
  EXPECT_EQ(current.points.front().x, line(9));
  EXPECT_EQ(current.points.back().x, line(9));
}

TEST_F(DiagramTest, AViewShowsItsOwnStepsFromTheLeftOfThePlotAndScrolls) {
  for (int s = 0; s < 60; ++s)
    Append({.piston = RodInPosition + s % 8, .valve = 1 + s % 2, .clicked = s == 20 || s == 21});
  const DiagramView whole{.firstStep = 0, .stepWidth = 10, .top = 0, .width = 2000, .height = 400};
  DiagramView part = whole;
  part.firstStep = 20;
  part.width = DiagramLabelWidth + 105;
  part.top = 30;
  const RecordingCanvas all = Draw(whole);
  const RecordingCanvas shown = Draw(part);

  const DrawnPolyline from = all.Only("stroke");
  const DrawnPolyline stroke = shown.Only("stroke");
  // Step 20 takes the place of step 0, the tracks 30 pixels higher; the steps
  // shown are those that fit, and one more that the picture's edge cuts.
  ASSERT_GE(stroke.points.size(), 2u);
  EXPECT_EQ(stroke.points.front().x, from.points.front().x);
  EXPECT_GE(stroke.points.back().x, part.width - 1);
  EXPECT_LT(stroke.points.back().x - part.stepWidth, part.width);
  for (std::size_t i = 0; i < stroke.points.size(); ++i)
    EXPECT_EQ(stroke.points[i].y, from.points[20 + i].y - 30) << "step " << 20 + i;

  // The click before step 20 is left of the plot; the one before step 21 is
  // marked on the line of step 20.
  ASSERT_EQ(shown.marks.size(), 1u);
  EXPECT_EQ(shown.marks[0].front().x, stroke.points.front().x);
  // The step numbers are those of the steps shown.
  EXPECT_FALSE(shown.TextOf("10"));
  EXPECT_TRUE(shown.TextOf("20"));
  // The current step, 59, is far right of the view.
  EXPECT_TRUE(shown.Role("current").empty());

  // An empty record draws nothing.
  StepRecord none(*c);
  RecordingCanvas blank;
  DrawDiagram(blank, none, LabelTracks(*c, none), part);
  EXPECT_TRUE(blank.polylines.empty() && blank.texts.empty() && blank.marks.empty());
}

// A timer and a counter have a track each, after the sequencers: the output
// on or off, changing on the line the step that switched it starts from, and
// over it the steps counted or the count where they change. The counter has
// no memory track, the flow control no valve track.
TEST_F(DiagramTest, TimersAndCountersHaveTracksWithTheirCounts) {
  AddControlElement(*c, elementkind::OnDelayTimer, 1, 500, 400);
  AddCounter(*c, 600, 400);
  AddFlowControl(*c, 200, 160);
  record = std::make_unique<StepRecord>(*c);
  const int counts[] = {0, 1, 2, 3, 3, 0};
  const int counted[] = {0, 0, 1, 1, 2, 2};
  for (std::size_t s = 0; s < std::size(counts); ++s) {
    c->controlElement.Extra(3).run.count = static_cast<std::uint16_t>(counts[s]);
    c->controlElement[3].pointState[3] = counts[s] == 3 ? signal::On : signal::Off;
    c->memory.Extra(2).run.count = static_cast<std::uint16_t>(counted[s]);
    c->memory[2].pointState[3] = counted[s] == 2 ? signal::On : signal::Off;
    Append({});
  }
  const DiagramView view = WholeDiagram(*record);
  const RecordingCanvas canvas = Draw(view);

  std::vector<int> cuts;
  for (const DrawnPolyline& p : canvas.Role("grid"))
    if (p.points.front().x == 0 && p.points.back().x == view.width - 1)
      cuts.push_back(p.points.front().y);
  ASSERT_EQ(cuts.size(), 8u);
  EXPECT_EQ(canvas.Role("valve").size(), 1u);
  EXPECT_EQ(canvas.Role("memory").size(), 1u);
  const auto line = [&](int step) {
    return DiagramLabelWidth + DiagramTopMargin + step * view.stepWidth;
  };
  struct Band {
    const char* role;
    const char* name;
    int top, bottom;
    int onAt;                                        // the line the output comes on at
    std::vector<std::pair<int, std::string>> texts;  // line, number
  };
  const Band bands[] = {
      {"timer", "Tempo 3", cuts[5], cuts[6], 2, {{0, "1"}, {1, "2"}, {2, "3"}, {4, "0"}}},
      {"counter", "Compteur 2", cuts[6], cuts[7], 3, {{0, "0"}, {1, "1"}, {3, "2"}}},
  };
  for (const Band& b : bands) {
    SCOPED_TRACE(b.role);
    const DrawnPolyline track = canvas.Only(b.role);
    for (const Pixel& p : track.points) {
      EXPECT_GT(p.y, b.top);
      EXPECT_LT(p.y, b.bottom);
    }
    EXPECT_EQ(ChangeFrom(track, track.points.front().y), line(b.onAt));
    const std::optional<DrawnText> name = canvas.TextOf(b.name);
    ASSERT_TRUE(name);
    EXPECT_GT(name->y, b.top);
    EXPECT_LT(name->y + DiagramTextHeight, b.bottom);
    std::vector<std::pair<int, std::string>> written;
    for (const DrawnText& t : canvas.texts)
      if (t.y > b.top && t.y < b.bottom && t.x >= DiagramLabelWidth)
        written.emplace_back((t.x - 2 - line(0)) / view.stepWidth, t.text);
    EXPECT_EQ(written, b.texts);
  }

  // Named, they are named by their names.
  ASSERT_EQ(SetPartName(*c, table::ControlElement, 3, "T1"), std::nullopt);
  ASSERT_EQ(SetPartName(*c, table::Memory, 2, "C1"), std::nullopt);
  const DiagramLabels named = LabelTracks(*c, *record);
  EXPECT_EQ(named.timers, std::vector<std::string>{"T1"});
  EXPECT_EQ(named.counters, std::vector<std::string>{"C1"});
  EXPECT_EQ(named.memories, std::vector<std::string>{"M\xE9moire 1"});
  EXPECT_EQ(named.valves, std::vector<std::string>{"Distributeur 1"});
}

// A stroke a flow control slows is drawn from the record as it ran: a
// straight rise from where it starts to where it ends, not a stair.
TEST(DiagramSlowedStroke, RisesAtItsOwnSlope) {
  auto c = std::make_unique<Circuit>();
  ResetCircuit(*c);
  AddValve(*c, valvetype::FourTwo, actuatorkind::PushButton, actuatorkind::Detent, 200, 200, 1);
  AddCylinder(*c, cylinderkind::DoubleActing, 150, 60);
  AddFlowControl(*c, 100, 120);
  c->valve.Extra(2).settings.value = 3;
  AddPowerSource(*c, 10, 500);
  using test::Connect, test::End;
  Connect(*c, c->powerLine, End(pick::PowerSource, 1), End(pick::Valve, 1, 1));
  Connect(*c, c->powerLine, End(pick::Valve, 1, 4), End(pick::Cylinder, 1, 1));
  Connect(*c, c->powerLine, End(pick::Valve, 1, 3), End(pick::Valve, 2, 1));
  Connect(*c, c->powerLine, End(pick::Valve, 2, 4), End(pick::Cylinder, 1, 2));

  StepRecorder recorder(*c);
  StartRun(*c, recorder);
  OperateValve(*c, recorder, 1);
  for (int t = 0; t < 21; ++t) TimeStep(*c, recorder);  // out, slowed
  OperateValve(*c, recorder, 1);
  for (int t = 0; t < 7; ++t) TimeStep(*c, recorder);  // back, free
  const StepRecord& r = recorder.Record();
  ASSERT_EQ(r.CylinderPosition(21, 0), RodOutPosition);
  EXPECT_EQ(r.CylinderPosition(20, 0), RodOutPosition - 1) << "the trace's positions stay whole";

  RecordingCanvas canvas;
  const DiagramView view = WholeDiagram(r);
  DrawDiagram(canvas, r, LabelTracks(*c, r), view);
  const std::vector<Pixel> stroke = canvas.Only("stroke").points;
  ASSERT_EQ(stroke.size(), 29u);
  const double rise = stroke[0].y - stroke[21].y;
  EXPECT_EQ(rise, 49) << "seven positions of seven pixels";
  for (int s = 0; s <= 21; ++s)
    EXPECT_LE(std::abs(stroke[static_cast<std::size_t>(s)].y - (stroke[0].y - rise * s / 21)), 0.5)
        << "step " << s;
  for (int s = 22; s <= 28; ++s)
    EXPECT_EQ(stroke[static_cast<std::size_t>(s)].y - stroke[static_cast<std::size_t>(s - 1)].y, 7)
        << "step " << s;
}

// A circuit with a GRAFCET has one more track, under the others: its active
// steps written where they change, on the line of the step that changed them.
TEST(DiagramGrafcetTrack, WritesTheActiveStepsWhereTheyChange) {
  auto c = std::make_unique<Circuit>();
  ResetCircuit(*c);
  AddMemory(*c, 1, 300, 400);
  const StepRecord without(*c);
  test::BuildChart(c->grafcet, {{0, true}, {2}, {5}}, {});
  StepRecord r(*c);
  ASSERT_TRUE(r.HasGrafcet());
  const char* situations[] = {"0", "0", "2+5", "2+5", "5", ""};
  for (const char* s : situations) {
    c->grafcet.run.active = {};
    const std::string text = s;
    c->grafcet.run.active[1] = text == "0";
    c->grafcet.run.active[2] = text.find('2') != std::string::npos;
    c->grafcet.run.active[3] = text.find('5') != std::string::npos;
    r.Append(*c, {});
  }
  for (int s = 0; s < 6; ++s) EXPECT_EQ(r.ActiveStepsText(s), situations[s]);

  const DiagramTrackRows rows = TrackRowsOf(r);
  const DiagramTrackRows rowsWithout = TrackRowsOf(without);
  ASSERT_EQ(rows.trackTops.size(), rowsWithout.trackTops.size() + 1);
  EXPECT_GT(rows.height, rowsWithout.height);
  EXPECT_EQ(DiagramHeight(r), rows.height);
  const int top = rows.trackTops.back();

  RecordingCanvas canvas;
  const DiagramView view = WholeDiagram(r);
  DrawDiagram(canvas, r, LabelTracks(*c, r), view);
  const int line0 = DiagramLabelWidth + DiagramTopMargin;
  const auto line = [&](int step) { return line0 + step * view.stepWidth; };
  std::vector<std::tuple<int, std::string>> written;
  for (const DrawnText& t : canvas.texts)
    if (t.y >= top && t.y < rows.axisTop && t.x >= DiagramLabelWidth)
      written.emplace_back(t.x, t.text);
  // Step 2 changes the situation from line 1, step 4 from line 3, step 5
  // (nothing active: only its tick) from line 4; at 24 pixels a step "2+5"
  // leaves room.
  ASSERT_EQ(view.stepWidth, DiagramMaxStepWidth);
  const std::vector<std::tuple<int, std::string>> expected = {
      {line(0) + 2, "0"}, {line(1) + 2, "2+5"}, {line(3) + 2, "5"}};
  EXPECT_EQ(written, expected);
  const std::optional<DrawnText> name = canvas.TextOf("GRAFCET");
  ASSERT_TRUE(name);
  EXPECT_GT(name->y, top);
  EXPECT_LT(name->y, rows.axisTop);
  // Its figures lie in its band, a tick on each line where it changes.
  std::vector<int> ticks;
  for (const DrawnPolyline& p : canvas.Role("grafcet")) {
    for (const Pixel& q : p.points) {
      EXPECT_GT(q.y, top);
      EXPECT_LT(q.y, rows.axisTop);
    }
    if (p.points.front().x == p.points.back().x) ticks.push_back(p.points.front().x);
  }
  EXPECT_EQ(ticks, (std::vector<int>{line(0), line(1), line(3), line(4)}));

  // Without a chart, no such track.
  RecordingCanvas plain;
  DrawDiagram(plain, without, LabelTracks(*c, without), WholeDiagram(without));
  EXPECT_TRUE(plain.Role("grafcet").empty());
}

}  // namespace
}  // namespace vorn
