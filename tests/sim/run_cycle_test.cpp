// A whole run on a minimal circuit: a push button pilots a 3/2 valve with a
// spring, which feeds a single-acting cylinder.
#include <gtest/gtest.h>

#include "render/redraw.h"
#include "sim/motion.h"
#include "sim/propagation.h"
#include "sim_fixture.h"

namespace vorn::test {
namespace {

// Builds the circuit anew for each test and keeps the indexes of three lines whose states are
// checked. Control pressure goes through the button to the valve's left pilot, and power goes from
// valve point 1 through point 4 to chamber 1. Pressing the button thus extends the cylinder, and
// releasing it lets both springs act.
class RunCycleTest : public SimTest {
 protected:
  void SetUp() override {
    AddControlElement(c, elementkind::PushButton, 1, 100, 60);  // push button
    AddValve(c, valvetype::ThreeTwo, actuatorkind::LeftPilot, actuatorkind::Spring, 200, 200,
             1);  // 3/2, pilot and spring
    AddCylinder(c, cylinderkind::SpringReturn, 300, 60);
    // Point 2 of the button is its supplied side and point 3 its output, so the pilot line is On
    // only while the button is at 2.
    FeedControl(End(pick::ControlElement, 1, 2));
    pilotLine = ControlLine(End(pick::ControlElement, 1, 3), End(pick::Valve, 1, -1));
    supplyLine = FeedPower(End(pick::Valve, 1, 1));
    chamberLine = PowerLine(End(pick::Valve, 1, 4), End(pick::Cylinder, 1, 1));
  }

  // One cycle of run mode: BeginStep, the user's clicks, the clock.
  void Cycle(bool clickButton) {
    // Comes before the click because it returns the push button to 1; a click made earlier would
    // be undone before the signals are computed.
    BeginStep(c, view);
    if (clickButton) ToggleElementPosition(c, view, 1);
    PropagateSignals(c, view);
    MoveCylinders(c, view);
  }

  int pilotLine = 0, supplyLine = 0, chamberLine = 0;
};

TEST_F(RunCycleTest, ButtonDrivesTheCylinderOutAndItReturns) {
  BeginStep(c, view);  // entering run mode
  ToggleElementPosition(c, view, 1);
  EXPECT_EQ(c.controlElement[1].position, 2);
  PropagateSignals(c, view);
  EXPECT_EQ(c.controlLine[pilotLine].state, signal::On);
  EXPECT_EQ(c.valve[1].position, 2);
  EXPECT_EQ(c.valveActuator[1].position, 2);
  EXPECT_EQ(c.valveActuator[2].position, 2);
  EXPECT_EQ(c.powerLine[supplyLine].state, signal::On);
  EXPECT_EQ(c.powerLine[chamberLine].state, signal::On);
  MoveCylinders(c, view);
  EXPECT_EQ(c.cylinder[1].position, 3);

  // A second step without a click. BeginStep releases the button but leaves the valve at 2;
  // PropagateSignals then finds the pilot line Off, lets the spring return the valve and empties
  // the chamber line, and the piston goes from 3 back to 2.
  BeginStep(c, view);
  EXPECT_EQ(c.controlElement[1].position, 1) << "the button is back at rest";
  EXPECT_EQ(c.valve[1].position, 2) << "a piloted valve is left to the propagation";
  PropagateSignals(c, view);
  EXPECT_EQ(c.controlLine[pilotLine].state, signal::Off);
  EXPECT_EQ(c.valve[1].position, 1);
  EXPECT_EQ(c.powerLine[supplyLine].state, signal::On);
  EXPECT_EQ(c.powerLine[chamberLine].state, signal::Off);
  MoveCylinders(c, view);
  EXPECT_EQ(c.cylinder[1].position, 2);
  EXPECT_TRUE(host.statuses.empty());
  EXPECT_TRUE(host.pauses.empty());
}

// From step 2, seven clicked cycles give 3 to 9, and the eighth stays at 9. One cycle without a
// click then gives 8, so the end stop does not latch the piston.
TEST_F(RunCycleTest, SevenClickedStepsReachTheEndAndStayThere) {
  for (int step = 1; step <= 7; ++step) {
    Cycle(true);
    EXPECT_EQ(c.cylinder[1].position, 2 + step);
  }
  Cycle(true);
  EXPECT_EQ(c.cylinder[1].position, 9);
  Cycle(false);
  EXPECT_EQ(c.cylinder[1].position, 8);
}

// The clicks take the button from 1 to 2 and back to 1. Only its position when PropagateSignals
// runs matters, so no trace of the brief press remains.
TEST_F(RunCycleTest, ClickingTheButtonTwiceBeforeTheClockLeavesItAtRest) {
  BeginStep(c, view);
  ToggleElementPosition(c, view, 1);
  ToggleElementPosition(c, view, 1);
  PropagateSignals(c, view);
  EXPECT_EQ(c.controlLine[pilotLine].state, signal::Off);
  EXPECT_EQ(c.valve[1].position, 1);
}

// --- erase and redraw ---

struct Segment {
  int x1, y1, x2, y2;
  Rgb colour;
  // Compares coordinates and colour together, so a segment in the right place but the wrong colour
  // counts as different.
  bool operator==(const Segment&) const = default;
};

std::vector<Segment> Segments(const RecordingSurface& s) {
  std::vector<Segment> out;
  for (const DrawnLine& l : s.lines)
    out.push_back({l.from.x, l.from.y, l.to.x, l.to.y, l.pen.colour});
  return out;
}

// What a drawer paints for the circuit as it is, in black.
template <class Drawer>
std::vector<Segment> BlackDrawing(const Circuit& circuit, Drawer draw) {
  // Uses a surface and draw state of its own, so the reference drawing does not end up in the
  // fixture's recording.
  RecordingSurface s;
  DrawState ds;
  ds.DrawSurface = &s;
  draw(circuit, ds);
  return Segments(s);
}

// The recorded drawing must be the old symbol in white, then the new one as drawn in black.
void ExpectEraseThenDraw(const RecordingSurface& s, const std::vector<Segment>& before,
                         const std::vector<Segment>& after) {
  const std::vector<Segment> got = Segments(s);
  // Keeps the indexing below in range. A failed ASSERT returns only from this helper; the calling
  // test goes on.
  ASSERT_EQ(got.size(), before.size() + after.size());
  ASSERT_FALSE(before.empty());
  for (std::size_t i = 0; i < before.size(); ++i) {
    Segment white = before[i];
    white.colour = White;
    EXPECT_EQ(got[i], white) << "erase segment " << i;
  }
  // The new symbol starts right after the old one: with 6 erased segments, after[0] is compared
  // with got[6].
  for (std::size_t i = 0; i < after.size(); ++i)
    EXPECT_EQ(got[before.size() + i], after[i]) << "redraw segment " << i;
}

TEST_F(RunCycleTest, ValveIsErasedInItsOldPositionAndDrawnInTheNew) {
  auto drawValve = [](const Circuit& cc, DrawState& ds) { DrawValve(cc, ds, 1, Black, false); };
  // Has to be taken before the position changes, since the drawer paints the circuit as it
  // currently is.
  const auto before = BlackDrawing(c, drawValve);
  SetValvePosition(c, view, 1, 2);
  const auto after = BlackDrawing(c, drawValve);
  // If both positions looked the same, erasing the wrong one would go unnoticed.
  EXPECT_NE(before, after);
  ExpectEraseThenDraw(surface, before, after);

  surface.Clear();
  SetValvePosition(c, view, 1, 2);  // unchanged: still erased and drawn
  ExpectEraseThenDraw(surface, after, after);
}

TEST_F(RunCycleTest, ElementToggleErasesAndRedraws) {
  auto drawElement = [](const Circuit& cc, DrawState& ds) {
    DrawControlElement(cc, ds, 1, Black, false);
  };
  const auto before = BlackDrawing(c, drawElement);
  ToggleElementPosition(c, view, 1);
  EXPECT_EQ(c.controlElement[1].position, 2);
  ExpectEraseThenDraw(surface, before, BlackDrawing(c, drawElement));

  surface.Clear();
  // Unlike SetValvePosition, setting an element to the position it already has paints nothing.
  SetElementPosition(c, view, 1, 2);
  EXPECT_TRUE(surface.lines.empty()) << "already there: not redrawn";
  SetElementPosition(c, view, 1, 1);
  EXPECT_EQ(c.controlElement[1].position, 1);
  EXPECT_FALSE(surface.lines.empty());
}

TEST_F(RunCycleTest, PositionChangesIgnoreIndexesThatNameNothing) {
  // The missing right actuator is skipped, while the valve and its left actuator still move to 2.
  c.valve[1].rightActuator = 99;  // names no actuator
  SetValvePosition(c, view, 1, 2);
  EXPECT_EQ(c.valve[1].position, 2);
  EXPECT_EQ(c.valveActuator[1].position, 2);
  surface.Clear();
  // Valid indexes run from 1 to the count, here 1 for valves and elements alike. That makes 0 and
  // 2 the nearest invalid neighbours; the others lie further out on both sides.
  for (int bad : {0, -1, 2, 36, 32767}) {
    SetValvePosition(c, view, bad, 2);
    ToggleElementPosition(c, view, bad);
    SetElementPosition(c, view, bad, 2);
  }
  EXPECT_TRUE(surface.lines.empty());
}

}  // namespace
}  // namespace vorn::test
