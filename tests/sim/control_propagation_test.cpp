// The control phase: elements, junctions, pass counts, memories, sequencers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sim/propagation.h"
#include "sim_fixture.h"

namespace vorn::test {
namespace {

using namespace signal;

class ControlPropagationTest : public SimTest {
 protected:
  // Gives `to` a line carrying `state`, or no line at all for Undetermined.
  void Drive(LineEnd to, std::uint8_t state) {
    if (state == On) FeedControl(to);
    if (state == Off) FeedOff(to);
  }
};

struct ElementCase {
  std::uint8_t kind, position, a, b, out;
};

TEST_F(ControlPropagationTest, ElementOutputs) {
  const ElementCase cases[] = {
      // AND needs both inputs determined.
      {6, 1, On, On, On},
      {6, 1, On, Off, Off},
      {6, 1, Off, Undetermined, Undetermined},
      {6, 1, On, Undetermined, Undetermined},
      // OR: one input on is enough.
      {7, 1, On, Undetermined, On},
      {7, 1, Undetermined, On, On},
      {7, 1, Off, Off, Off},
      {7, 1, Off, Undetermined, Undetermined},
      // Inhibit: input 1 unless input 2.
      {8, 1, On, Off, On},
      {8, 1, On, On, Off},
      {8, 1, Off, Off, Off},
      {8, 1, Off, Undetermined, Undetermined},
      {8, 1, Undetermined, Off, Undetermined},
      // Signal valves: input 2 is the supply, input 1 plays no part.
      {0, 1, Undetermined, On, Off},
      {0, 1, On, Off, Off},
      {0, 1, On, Undetermined, Undetermined},
      {0, 2, Undetermined, On, On},
      {0, 2, On, Off, Off},
      {0, 2, On, Undetermined, Undetermined},
      {4, 2, Off, On, On},
      {1, 2, Undetermined, On, On},
      {3, 1, On, On, Off},
      {0, 3, On, On, Undetermined},
  };
  for (const ElementCase& k : cases) {
    ResetCircuit(c);
    AddControlElement(c, k.kind, k.position, 200, 200);
    Drive(End(pick::ControlElement, 1, 1), k.a);
    Drive(End(pick::ControlElement, 1, 2), k.b);
    const int out = Stub(c, c.controlLine, End(pick::ControlElement, 1, 3));
    PropagateSignals(c, view);
    const std::string what = "kind " + std::to_string(k.kind) + " position " +
                             std::to_string(k.position) + " inputs " + std::to_string(k.a) + "," +
                             std::to_string(k.b);
    EXPECT_EQ(c.controlElement[1].pointState[3], k.out) << what;
    EXPECT_EQ(c.controlLine[out].state, k.out) << what;
    EXPECT_EQ(c.controlElement[1].pointState[1], k.a) << what;
  }
}

// Two lines meet at junction J: A carries 1 (one junction later than the
// source), B carries 0 (from a button at rest); C leaves J undetermined.
TEST_F(ControlPropagationTest, JunctionKeepsTheStateOfTheLastLineInTableOrder) {
  for (const bool onLineFirst : {true, false}) {
    ResetCircuit(c);
    AddControlSource(c, 10, 10);
    AddControlSource(c, 10, 20);
    AddControlJunction(c, 50, 10);  // J0
    AddControlJunction(c, 90, 10);  // J
    AddControlElement(c, elementkind::PushButton, 1, 60, 60);
    const LineEnd j0 = End(pick::ControlJunction, 1), j = End(pick::ControlJunction, 2);
    ControlLine(End(pick::ControlSource, 1), j0);
    int a = 0, b = 0;
    if (onLineFirst) a = ControlLine(j0, j);
    ControlLine(End(pick::ControlSource, 2), End(pick::ControlElement, 1, 2));
    b = ControlLine(End(pick::ControlElement, 1, 3), j);
    if (!onLineFirst) a = ControlLine(j0, j);
    const int out = Stub(c, c.controlLine, j);
    PropagateSignals(c, view);
    EXPECT_EQ(c.controlLine[a].state, On);
    EXPECT_EQ(c.controlLine[b].state, Off);
    const std::uint8_t last = onLineFirst ? Off : On;
    EXPECT_EQ(c.controlJunction[2].state, last) << "the later line in table order wins";
    EXPECT_EQ(c.controlLine[out].state, last);
  }
}

// The state of a line is tested once before its ends are visited: a line
// from a button's output (0) to a junction already at 1 takes 1, the
// junction being visited last.
TEST_F(ControlPropagationTest, LastMatchingEndOfALineWins) {
  AddControlJunction(c, 90, 10);
  AddControlElement(c, elementkind::PushButton, 1, 60, 60);
  FeedControl(End(pick::ControlJunction, 1));
  FeedControl(End(pick::ControlElement, 1, 2));
  const int b = ControlLine(End(pick::ControlElement, 1, 3), End(pick::ControlJunction, 1));
  PropagateSignals(c, view);
  EXPECT_EQ(c.controlElement[1].pointState[3], Off);
  EXPECT_EQ(c.controlLine[b].state, On);
  EXPECT_EQ(c.controlJunction[1].state, On);
}

// A signal crosses one junction or element per pass, so 16 in series are the
// most one step reaches, whatever the order of the lines in the table.
TEST_F(ControlPropagationTest, SixteenPassesReachSixteenStagesAndNoMore) {
  for (const bool elements : {true, false}) {
    for (const bool reversed : {false, true}) {
      for (const int n : {16, 17}) {
        ResetCircuit(c);
        auto stage = [&](int i, int point) {
          return elements ? End(pick::ControlElement, i, point) : End(pick::ControlJunction, i);
        };
        for (int i = 1; i <= n; ++i) {
          if (elements)
            AddControlElement(c, elementkind::OrCell, 1, 30.0f * static_cast<float>(i),
                              100);  // OR cells
          else
            AddControlJunction(c, 30.0f * static_cast<float>(i), 100);
        }
        AddControlSource(c, 0, 100);
        std::vector<std::pair<LineEnd, LineEnd>> wires;
        wires.push_back({End(pick::ControlSource, 1), stage(1, 1)});
        for (int i = 1; i < n; ++i) wires.push_back({stage(i, 3), stage(i + 1, 1)});
        wires.push_back({stage(n, 3), End(pick::None, 0)});
        if (reversed) std::reverse(wires.begin(), wires.end());
        for (const auto& [from, to] : wires) ControlLine(from, to);
        PropagateSignals(c, view);
        const int farEnd = reversed ? 1 : c.controlLine.count;
        const int beforeLast = reversed ? 2 : c.controlLine.count - 1;
        const std::string what = std::to_string(n) + (elements ? " elements" : " junctions") +
                                 (reversed ? ", lines reversed" : "");
        EXPECT_EQ(c.controlLine[beforeLast].state, On) << what;
        EXPECT_EQ(c.controlLine[farEnd].state, n == 16 ? On : Undetermined) << what;
      }
    }
  }
}

TEST_F(ControlPropagationTest, LineWithoutPathToASourceStaysUndetermined) {
  AddControlJunction(c, 50, 50);
  const int a = Stub(c, c.controlLine, End(pick::ControlJunction, 1));
  const int b = ControlLine(End(pick::ControlJunction, 1), End(pick::None, 0));
  PropagateSignals(c, view);
  EXPECT_EQ(c.controlLine[a].state, Undetermined);
  EXPECT_EQ(c.controlLine[b].state, Undetermined);
  EXPECT_EQ(c.controlJunction[1].state, Undetermined);
}

struct MemoryCase {
  const char* what;
  bool set, reset, supplied;
  std::uint8_t start, position, output;
};

TEST_F(ControlPropagationTest, Memory) {
  const MemoryCase cases[] = {
      {"set", true, false, true, 1, 2, On},
      {"reset", false, true, true, 2, 1, Off},
      {"both keep reset", true, true, true, 1, 1, Off},
      {"both keep set", true, true, true, 2, 2, On},
      {"neither keeps set", false, false, true, 2, 2, On},
      {"set without supply", true, false, false, 1, 2, Off},
      {"set state without supply", false, false, false, 2, 2, Off},
  };
  for (const MemoryCase& k : cases) {
    ResetCircuit(c);
    surface.Clear();
    AddMemory(c, k.start, 200, 200);
    if (k.set) FeedControl(End(pick::Memory, 1, 1));
    if (k.reset) FeedControl(End(pick::Memory, 1, 2));
    if (k.supplied) FeedControl(End(pick::Memory, 1, 4));
    const int out = Stub(c, c.controlLine, End(pick::Memory, 1, 3));
    PropagateSignals(c, view);
    EXPECT_EQ(c.memory[1].position, k.position) << k.what;
    EXPECT_EQ(c.memory[1].pointState[3], k.output) << k.what;
    EXPECT_EQ(c.controlLine[out].state, k.output) << k.what;
    const bool drawnInColour15 = std::any_of(surface.lines.begin(), surface.lines.end(),
                                             [](const DrawnLine& l) { return l.pen.colour == 15; });
    EXPECT_TRUE(drawnInColour15) << k.what;
  }
}

TEST_F(ControlPropagationTest, MemoryOutputDrivesALineAtZeroToOne) {
  // The line from the button at rest is 0 from the first pass; the set memory
  // at its other end turns it to 1.
  AddMemory(c, 2, 200, 200);
  FeedControl(End(pick::Memory, 1, 4));
  AddControlElement(c, elementkind::PushButton, 1, 60, 60);
  FeedControl(End(pick::ControlElement, 1, 2));
  const int line = ControlLine(End(pick::ControlElement, 1, 3), End(pick::Memory, 1, 3));
  PropagateSignals(c, view);
  EXPECT_EQ(c.controlLine[line].state, On);
}

// Sequencers with three steps: which points are fed, where it starts, and
// the step and the states of the lines at points 9, 10, 11, 17, 21 and 22.
struct SequencerCase {
  const char* what;
  std::uint8_t start;
  std::vector<int> fed;
  std::uint8_t step;
  std::uint8_t lines[6];
};

TEST_F(ControlPropagationTest, Sequencer) {
  constexpr int watched[6] = {9, 10, 11, 17, 21, 22};
  constexpr auto U = Undetermined;
  const SequencerCase cases[] = {
      {"start from no step", 0, {20}, 1, {Off, Off, Off, On, Off, U}},
      // Advances once per pass: 0 -> 1, then 1 -> 2 -> 3 -> 1 ... ends on 1 after 16 passes.
      {"enabled, every condition on", 0, {19, 20, 1, 2, 3}, 1, {On, On, On, On, Off, On}},
      {"advancing keeps both outputs on", 1, {19, 1}, 2, {On, On, Off, On, Off, U}},
      {"reset", 2, {18, 19, 2}, 0, {Off, Off, Off, U, Off, U}},
      {"reset then start", 2, {18, 20}, 1, {Off, Off, Off, U, Off, U}},
      {"end of cycle", 3, {3}, 3, {Off, Off, Off, U, Off, On}},
      {"end of cycle and start", 3, {3, 20}, 1, {Off, Off, Off, On, Off, On}},
      {"not enabled", 2, {2}, 2, {Off, Off, Off, U, Off, U}},
  };
  for (const SequencerCase& k : cases) {
    ResetCircuit(c);
    AddSequencer(c, 3, 100, 300);
    c.sequencer[1].currentStep = k.start;
    for (int p : k.fed) FeedControl(End(pick::Sequencer, 1, p));
    int stub[6];
    for (int i = 0; i < 6; ++i)
      stub[i] = Stub(c, c.controlLine, End(pick::Sequencer, 1, watched[i]));
    PropagateSignals(c, view);
    EXPECT_EQ(c.sequencer[1].currentStep, k.step) << k.what;
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(c.controlLine[stub[i]].state, k.lines[i]) << k.what << ", point " << watched[i];
  }
}

TEST_F(ControlPropagationTest, SequencerLampsAreRedrawnEveryPass) {
  AddSequencer(c, 2, 100, 300);
  c.sequencer[1].currentStep = 2;
  PropagateSignals(c, view);
  // Two lamps per pass, sixteen passes, the current one black.
  ASSERT_EQ(surface.polygons.size(), 32u);
  EXPECT_EQ(surface.polygons[0].brush.colour, White);
  EXPECT_EQ(surface.polygons[1].brush.colour, Black);
}

// Values only a damaged file can bring: nothing outside a table or a record
// is read or written, and the sound parts still work.
TEST_F(ControlPropagationTest, DamagedReferencesAreIgnored) {
  AddControlElement(c, elementkind::OrCell, 1, 200, 200);
  AddMemory(c, 1, 300, 200);
  AddSequencer(c, 3, 100, 300);
  AddSequencer(c, 3, 100, 400);
  AddValve(c, valvetype::FourTwo, actuatorkind::LeftPilot, actuatorkind::RightPilot, 300, 400, 1);
  AddCylinder(c, cylinderkind::DoubleActing, 100, 100);
  AddControlJunction(c, 50, 50);
  AddPowerJunction(c, 50, 500);
  c.sequencer[1].stepCount = 12;
  c.sequencer[1].currentStep = 12;
  c.sequencer[2].currentStep = 7;  // beyond its three steps
  c.valve[1].leftActuator = -3;
  const int good = FeedControl(End(pick::ControlElement, 1, 1));
  const LineEnd bad[] = {
      End(pick::ControlElement, 0, 1),
      End(pick::ControlElement, 2, 1),
      End(pick::ControlElement, 1, 0),
      End(pick::ControlElement, 1, 4),
      End(pick::ControlElement, -1, 3),
      End(pick::Memory, 1, 0),
      End(pick::Memory, 1, 5),
      End(pick::Memory, 9, 3),
      End(pick::Sequencer, 1, 23),
      End(pick::Sequencer, 1, 0),
      End(pick::Sequencer, 3, 9),
      End(pick::Valve, 1, -2),
      End(pick::Valve, 1, 6),
      End(pick::Valve, 2, 0),
      End(pick::Valve, 32767, 1),
      End(pick::ControlJunction, 2),
      End(pick::ControlJunction, -32768),
      End(pick::Cylinder, 1, 3),
      End(pick::Cylinder, 1, 0),
      End(pick::Cylinder, 5, 1),
      End(pick::PowerJunction, 2),
      End(200, 1, 1),
  };
  for (const LineEnd& e : bad) {
    FeedControl(e);
    FeedPower(e);
    ControlLine(End(pick::ControlJunction, 1), e);
  }
  PropagateSignals(c, view);
  EXPECT_EQ(c.controlLine[good].state, On);
  EXPECT_EQ(c.controlElement[1].pointState[3], On);
  EXPECT_EQ(c.sequencer[1].currentStep, 12);
  EXPECT_EQ(c.sequencer[2].currentStep, 7);
}

}  // namespace
}  // namespace vorn::test
