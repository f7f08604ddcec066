/*
 * Tests the zoom, pan and colour commands and the coordinate shift that moves a circuit. A zoom
 * step multiplies or divides the factor by 1.1 and redraws only if the step is allowed. A pan step
 * is 15 units and depends on the smallest component origin along its axis, for both directions; it
 * redraws even when nothing moves. Panning must carry along every stored coordinate of the axis,
 * including those that play no part in the decision, and leaves the modified flag alone.
 */
#include "commands/view_commands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "commands/commands_fixture.h"
#include "model/constructors.h"
#include "support/circuit_fixtures.h"

namespace vorn {
namespace {

using test::CommandsTest;

class ViewTest : public CommandsTest {};

// --- zoom ---

struct ZoomCase {
  float start;
  bool zoomIn;
  float expected;
  // False for a refused step, which must leave the screen alone as well as the factor.
  bool redrawn;
};

class ZoomTest : public CommandsTest, public ::testing::WithParamInterface<ZoomCase> {};

// The limit is tested on the factor before the step, so a step may end beyond it: 3.5 is let
// through to 3.85, and 3.85 is then refused. Downwards, 0.9 goes to about 0.818, where the next
// step is refused.
TEST_P(ZoomTest, StepsWithinTheLimitsOnly) {
  const ZoomCase& z = GetParam();
  ws.draw.ZoomFactor = z.start;
  // Cleared after the setup, so that only drawing done by the command counts.
  surface.Clear();
  if (z.zoomIn)
    ZoomIn(ws);
  else
    ZoomOut(ws);
  EXPECT_EQ(ws.draw.ZoomFactor, z.expected);
  EXPECT_EQ(Redrawn(), z.redrawn);
}

// The product is taken in double precision and rounded once to a float.
INSTANTIATE_TEST_SUITE_P(
    Limits, ZoomTest,
    ::testing::Values(ZoomCase{1.1f, true, static_cast<float>(1.1f * 1.1), true},
                      ZoomCase{3.5f, true, static_cast<float>(3.5 * 1.1), true},
                      ZoomCase{3.85f, true, 3.85f, false},
                      ZoomCase{1.0f, false, static_cast<float>(1.0 / 1.1), true},
                      ZoomCase{0.9f, false, static_cast<float>(0.9f / 1.1), true},
                      ZoomCase{0.818f, false, 0.818f, false}));

TEST_F(ViewTest, ZoomRunsBetweenAbout0826And3797) {
  ws.draw.ZoomFactor = 1.0f;
  int steps = 0;
  // Runs until a command leaves the factor unchanged. That last, refused command is counted too,
  // so 15 passes mean 14 real steps.
  for (float before = 0; before != ws.draw.ZoomFactor; ++steps) {
    before = ws.draw.ZoomFactor;
    ZoomIn(ws);
  }
  EXPECT_EQ(steps - 1, 14);
  // 1.1 to the power 14 as the steps round it, each product taken in double
  // and stored as a float; products of floats would end at 3.7974992.
  EXPECT_EQ(ws.draw.ZoomFactor, 3.7974987f);
  EXPECT_EQ(static_cast<float>(3.5 * 1.1), 3.85f);

  // The first two steps give about 0.909 and 0.826; the third is refused and must not change the
  // value.
  ws.draw.ZoomFactor = 1.0f;
  ZoomOut(ws);
  ZoomOut(ws);
  ZoomOut(ws);
  // Quotients of floats would give 0.82644624.
  EXPECT_EQ(ws.draw.ZoomFactor, 0.826446295f);
}

// --- pan ---

enum class Pan { Left, Right, Up, Down };

void Command(Workspace& ws, Pan p) {
  switch (p) {
    case Pan::Left:
      PanLeft(ws);
      break;
    case Pan::Right:
      PanRight(ws);
      break;
    case Pan::Up:
      PanUp(ws);
      break;
    case Pan::Down:
      PanDown(ws);
      break;
  }
}

// With origin 40, the first PanLeft gives 25 and the second is refused, so both expected values
// are 25. With origin 30 even the first is refused. To the right, 290 passes to 305, while 300
// already stops.
struct PanCase {
  Pan pan;
  float origin;       // of the leftmost (topmost) component
  float afterFirst;   // its origin after one command
  float afterSecond;  // and after a second one
};

class PanTest : public CommandsTest, public ::testing::WithParamInterface<PanCase> {};

TEST_P(PanTest, MovesTheCircuitUntilTheLimit) {
  const PanCase& p = GetParam();
  const bool horizontal = p.pan == Pan::Left || p.pan == Pan::Right;
  // The supply decides; the junction further in follows it.
  const float other = p.origin + 100;
  AddPowerSource(ws.circuit, horizontal ? p.origin : 200, horizontal ? 200 : p.origin);
  AddPowerJunction(ws.circuit, horizontal ? other : 250, horizontal ? 250 : other);
  // These pick the panned and the fixed coordinate of any element, so one test body serves all
  // four directions.
  auto along = [&](const auto& s) { return horizontal ? s.x : s.y; };
  auto across = [&](const auto& s) { return horizontal ? s.y : s.x; };

  surface.Clear();
  Command(ws, p.pan);
  EXPECT_TRUE(Redrawn());
  EXPECT_EQ(along(ws.circuit.powerSource[1]), p.afterFirst);
  // The junction must move by the same distance as the supply: from 140 to 125 when the supply
  // goes from 40 to 25, and by 0 when the step is refused.
  EXPECT_EQ(along(ws.circuit.powerJunction[1]), other + (p.afterFirst - p.origin));
  EXPECT_EQ(across(ws.circuit.powerSource[1]), 200);

  surface.Clear();
  Command(ws, p.pan);
  EXPECT_TRUE(Redrawn());
  EXPECT_EQ(along(ws.circuit.powerSource[1]), p.afterSecond);
  EXPECT_FALSE(ws.app.CircuitModified);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, PanTest,
    ::testing::Values(PanCase{Pan::Left, 40, 25, 25}, PanCase{Pan::Right, 290, 305, 305},
                      PanCase{Pan::Up, 40, 25, 25}, PanCase{Pan::Down, 290, 305, 305},
                      PanCase{Pan::Left, 30, 30, 30}, PanCase{Pan::Right, 300, 300, 300}));

TEST_F(ViewTest, OnlyOriginsCountSoATextCanBePushedPastTheEdge) {
  TextLabel& t = ws.circuit.textLabel.Append();
  // Append hands out a slot by reference; assigning a fresh value first gives a defined content to
  // the fields the test does not set.
  t = TextLabel{};
  t.x = 31;
  t.y = 31;
  t.size = 1;
  // A line vertex left of every origin decides nothing and ends below zero.
  CircuitLine& line = ws.circuit.powerLine.Append();
  line = CircuitLine{};
  line.vertexCount = 2;
  line.vertexX[1] = 5;
  line.vertexX[2] = 60;
  // The vertex at 5 is ignored, so the minimum is the text's 31. That is just above the limit of
  // 30, and one step is allowed, taking the vertex to -10.
  EXPECT_EQ(MinOriginX(ws.circuit), 31);
  PanLeft(ws);
  EXPECT_EQ(ws.circuit.textLabel[1].x, 16);
  EXPECT_EQ(ws.circuit.powerLine[1].vertexX[1], -10);
  PanUp(ws);
  EXPECT_EQ(ws.circuit.textLabel[1].y, 16);
}

// NoOrigin is the result when no component supplies an origin, and the pan commands must treat it
// as no move at all rather than as a coordinate.
TEST_F(ViewTest, WithoutComponentsNothingMovesButEveryCommandRedraws) {
  EXPECT_EQ(MinOriginX(ws.circuit), NoOrigin);
  EXPECT_EQ(MinOriginY(ws.circuit), NoOrigin);
  for (Pan p : {Pan::Left, Pan::Right, Pan::Up, Pan::Down}) {
    surface.Clear();
    Command(ws, p);
    EXPECT_TRUE(Redrawn());
  }

  // Bare lines and valve actuators have no origin of their own.
  CircuitLine& line = ws.circuit.controlLine.Append();
  line = CircuitLine{};
  line.vertexCount = 2;
  line.vertexX[1] = 100;
  line.vertexY[1] = 100;
  line.vertexX[2] = 140;
  line.vertexY[2] = 100;
  ValveActuator& a = ws.circuit.valveActuator.Append();
  a = ValveActuator{};
  a.x = 50;
  a.y = 50;
  EXPECT_EQ(MinOriginX(ws.circuit), NoOrigin);
  const CircuitLine before = line;
  for (Pan p : {Pan::Left, Pan::Right, Pan::Up, Pan::Down}) {
    surface.Clear();
    Command(ws, p);
    EXPECT_TRUE(Redrawn());
  }
  // Compares the whole record, so vertex slots beyond vertexCount are covered as well.
  EXPECT_EQ(std::memcmp(&ws.circuit.controlLine[1], &before, sizeof before), 0);
  EXPECT_EQ(ws.circuit.valveActuator[1].x, 50);
}

// The fields of one axis and of the other, as the tables name them.
struct Axis {
  bool x;
  template <class R>
  float Origin(const R& r) const {
    return x ? r.x : r.y;
  }
  template <class R>
  float Other(const R& r) const {
    return x ? r.y : r.x;
  }
  template <class R>
  const auto& Points(const R& r) const {
    // Both branches are lvalues of one array type, so the result refers to the member itself
    // without a copy. It stays valid only as long as r does.
    return x ? r.pointX : r.pointY;
  }
  template <class R>
  const auto& OtherPoints(const R& r) const {
    return x ? r.pointY : r.pointX;
  }
  template <class R>
  const auto& Vertices(const R& r) const {
    return x ? r.vertexX : r.vertexY;
  }
  template <class R>
  const auto& OtherVertices(const R& r) const {
    return x ? r.vertexY : r.vertexX;
  }
};

// Whether every entry of `after` is the entry of `before` plus d.
template <class Array>
bool AllMoved(const Array& before, const Array& after, float d) {
  // Covers the full capacity of the array and not just the used entries: an unused slot holding 0
  // must become -15 too. With d = 0 the same loop checks that nothing moved. Exact comparison
  // works because the shift of 15 and small whole coordinates are exact in a float.
  for (int k = Array::first; k <= Array::last; ++k)
    if (after[k] != before[k] + d) return false;
  return true;
}

// Every field of the axis that the tables list has moved by d; nothing else changed.
void ExpectShifted(const Circuit& a, const Circuit& b, Axis axis, float d) {
  auto lines = [&](const auto& before, const auto& after) {
    // An empty table would pass without testing anything, so it counts as a failure. ASSERT leaves
    // only this lambda, and the remaining tables are still checked.
    ASSERT_GT(before.count, 0);
    for (int i = 1; i <= before.count; ++i) {
      EXPECT_TRUE(AllMoved(axis.Vertices(before[i]), axis.Vertices(after[i]), d)) << i;
      EXPECT_TRUE(AllMoved(axis.OtherVertices(before[i]), axis.OtherVertices(after[i]), 0)) << i;
      EXPECT_EQ(after[i].x, before[i].x) << "the copy of the first vertex stays";
      EXPECT_EQ(after[i].y, before[i].y) << "the copy of the first vertex stays";
    }
  };
  auto withPoints = [&](const auto& before, const auto& after) {
    ASSERT_GT(before.count, 0);
    for (int i = 1; i <= before.count; ++i) {
      EXPECT_EQ(axis.Origin(after[i]), axis.Origin(before[i]) + d);
      EXPECT_EQ(axis.Other(after[i]), axis.Other(before[i]));
      EXPECT_TRUE(AllMoved(axis.Points(before[i]), axis.Points(after[i]), d));
      EXPECT_TRUE(AllMoved(axis.OtherPoints(before[i]), axis.OtherPoints(after[i]), 0));
    }
  };
  auto origins = [&](const auto& before, const auto& after) {
    ASSERT_GT(before.count, 0);
    for (int i = 1; i <= before.count; ++i) {
      EXPECT_EQ(axis.Origin(after[i]), axis.Origin(before[i]) + d);
      EXPECT_EQ(axis.Other(after[i]), axis.Other(before[i]));
    }
  };
  // Each table is named here by hand; one that is not passed to a lambda goes unchecked. Lines
  // have their own check because their x and y do not follow the vertices.
  lines(a.powerLine, b.powerLine);
  lines(a.controlLine, b.controlLine);
  withPoints(a.cylinder, b.cylinder);
  withPoints(a.valve, b.valve);
  withPoints(a.controlElement, b.controlElement);
  withPoints(a.memory, b.memory);
  withPoints(a.sequencer, b.sequencer);
  origins(a.powerSource, b.powerSource);
  origins(a.controlSource, b.controlSource);
  origins(a.powerJunction, b.powerJunction);
  origins(a.controlJunction, b.controlJunction);
  origins(a.valveActuator, b.valveActuator);
  origins(a.textLabel, b.textLabel);
}

TEST_F(ViewTest, BlackAndWhiteIsOneRedrawOnly) {
  // The supply gives the colour redraw something red to paint; without it the two modes could not
  // be told apart.
  AddPowerSource(ws.circuit, 100, 100);
  // Reads the calls recorded so far, so the surface has to be cleared between the two commands.
  auto paintedRed = [this] {
    return std::find(surface.calls.begin(), surface.calls.end(), "PenColor ff") !=
           surface.calls.end();
  };
  DrawInBlack(ws);
  // Asserted first, since a command that drew nothing would also show no red.
  ASSERT_TRUE(Redrawn());
  EXPECT_FALSE(paintedRed());

  surface.Clear();
  DrawInColour(ws);
  ASSERT_TRUE(Redrawn());
  EXPECT_TRUE(paintedRed());
}

TEST(ShiftCircuit, MovesEveryStoredCoordinateOfTheAxis) {
  auto original = std::make_unique<Circuit>();
  test::BuildFullSample(*original);
  // Slots beyond the vertex count hold data too, and move with the rest.
  original->powerLine[1].vertexX[11] = 500;
  // Lies on the other axis than the slot above, so each of the two shifts meets a filled slot past
  // the count: 500 becomes 485 in x, 77 becomes 62 in y.
  original->controlLine[5].vertexY[9] = 77;
  // Makes sure the actuator table has an entry, which ExpectShifted demands. Actuators move with
  // the circuit although they have no say in the pan limit.
  original->valveActuator.Append() = ValveActuator{33, 44, 1, 2, {}};

  for (const bool x : {true, false}) {
    // Each axis starts from a fresh copy, so the second pass does not see the first one's shift
    // and the original stays the reference.
    auto shifted = std::make_unique<Circuit>(*original);
    if (x)
      ShiftCircuitX(*shifted, -15);
    else
      ShiftCircuitY(*shifted, -15);
    ExpectShifted(*original, *shifted, Axis{x}, -15);
    // Nothing but coordinates changed: states, kinds, counts and line ends.
    EXPECT_EQ(shifted->powerLine[1].ends[2].index, original->powerLine[1].ends[2].index);
    EXPECT_EQ(shifted->sequencer[1].currentStep, 3);
    EXPECT_EQ(shifted->valve.count, original->valve.count);
  }
}

}  // namespace
}  // namespace vorn
