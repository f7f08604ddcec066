#include "edit/move.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commands/menu_commands.h"
#include "edit/edit_fixture.h"
#include "support/circuit_fixtures.h"

namespace vorn {
namespace {

using Vertices = std::vector<std::pair<float, float>>;

// Reads indices 1 to vertexCount, because the vertex arrays are 1-based. Slots past the count are
// ignored, and a count of zero gives an empty list.
Vertices VerticesOf(const CircuitLine& l) {
  Vertices v;
  for (int i = 1; i <= l.vertexCount; ++i) v.emplace_back(l.vertexX[i], l.vertexY[i]);
  return v;
}

// Value-initialises the line, so its ends and unused vertex slots are zero. Element i - 1 of the
// list goes to slot i, and an empty list is valid.
CircuitLine MakeLine(const Vertices& v) {
  CircuitLine l{};
  l.vertexCount = static_cast<std::int16_t>(v.size());
  for (int i = 1; i <= l.vertexCount; ++i) {
    l.vertexX[i] = v[static_cast<std::size_t>(i - 1)].first;
    l.vertexY[i] = v[static_cast<std::size_t>(i - 1)].second;
  }
  return l;
}

// Appends to either line table, power or control. The end descriptors must be set after the
// assignment from MakeLine, which overwrites the whole entry. x and y receive a separate copy of
// vertex 1, which a test below relies on to see whether a move refreshes it.
template <class LineTable>
CircuitLine& AddLine(LineTable& t, const Vertices& v, LineEnd from, LineEnd to) {
  CircuitLine& l = t.Append();
  l = MakeLine(v);
  l.x = l.vertexX[1];
  l.y = l.vertexY[1];
  l.ends[1] = from;
  l.ends[2] = to;
  return l;
}

// The point number matters for components with several connection points, such as a cylinder's two
// ports. Sources and junctions are attached with the default 0.
LineEnd End(std::uint8_t kind, std::int16_t index, std::int16_t point = 0) {
  return LineEnd{kind, 0, index, point};
}

// An end attached to no component, so moving a component gives no reason to shift it.
const LineEnd Loose = End(pick::None, 0);

class MoveTest : public test::EditTest {
 protected:
  // Picks at one pixel and drops at another, then leaves the command.
  void MoveByCommand(int fromX, int fromY, int toX, int toY) {
    // The events must be queued before the call, since MoveItems runs the whole command before
    // returning. It keeps asking for another component after a drop, and the right click answers
    // that next prompt.
    host.Click(fromX, fromY).Click(toX, toY).RightClick();
    MoveItems(ws);
  }
};

// One call of FollowLineEnd: end 1 is the first vertex, end 2 the last, and dx, dy is the
// displacement of the component it is attached to.
struct FollowCase {
  std::string name;
  int end;
  Vertices before;
  float dx, dy;
  Vertices after;
};

// In the first case the end goes from (0, 0) to (10, 20). The corner keeps x = 100 and takes y =
// 20, so both segments stay orthogonal and the far vertex is untouched. For a straight run the
// corner takes x from the moved end and y from the far vertex: in case b, (10, 20) and (0, 100)
// give (10, 100). The rounding case passes because 0.4 and -0.4 both round to 0, yet the corner
// receives the unrounded 20.4. A slanting segment matches no rule, so even the attached end stays
// put.
TEST(FollowLineEnd, BendsTheCornerNextToTheMovedEndByTheFirstMatchingRule) {
  const std::vector<FollowCase> cases = {
      {"a: level end, plumb corner",
       1,
       {{0, 0}, {100, 0}, {100, 100}},
       10,
       20,
       {{10, 20}, {100, 20}, {100, 100}}},
      {"a: alignment compares rounded values",
       1,
       {{0, 0.4f}, {100, -0.4f}, {100.3f, 100}},
       10,
       20,
       {{10, 20.4f}, {100, 20.4f}, {100.3f, 100}}},
      {"b: straight vertical run becomes an L",
       1,
       {{0, 0}, {0, 50}, {0, 100}},
       10,
       20,
       {{10, 20}, {10, 100}, {0, 100}}},
      {"c: plumb end, level corner",
       2,
       {{0, 0}, {100, 0}, {100, 50}},
       10,
       20,
       {{0, 0}, {110, 0}, {110, 70}}},
      {"d: straight horizontal run becomes an L",
       2,
       {{0, 0}, {50, 0}, {100, 0}},
       0,
       40,
       {{0, 0}, {100, 0}, {100, 40}}},
      {"slanting segment: nothing moves",
       1,
       {{0, 0}, {50, 30}, {50, 100}},
       10,
       20,
       {{0, 0}, {50, 30}, {50, 100}}},
      {"extremity of a longer line uses the last three vertices",
       2,
       {{0, 0}, {0, 50}, {100, 50}, {100, 100}},
       10,
       0,
       {{0, 0}, {0, 50}, {110, 50}, {110, 100}}},
      {"two vertices: a middle vertex is inserted, then bent",
       1,
       {{0, 0}, {100, 0}},
       0,
       40,
       {{0, 40}, {0, 0}, {100, 0}}},
      {"two vertices, extremity", 2, {{0, 0}, {0, 100}}, 30, 0, {{0, 0}, {30, 0}, {30, 100}}},
      {"one vertex from a file: left alone", 1, {{5, 5}}, 10, 20, {{5, 5}}},
      {"no vertex from a file: left alone", 2, {}, 10, 20, {}},
  };
  for (const FollowCase& k : cases) {
    SCOPED_TRACE(k.name);
    CircuitLine l = MakeLine(k.before);
    FollowLineEnd(l, k.end, k.dx, k.dy);
    EXPECT_EQ(VerticesOf(l), k.after);
  }
}

TEST_F(MoveTest, MovedCylinderTakesItsPortsAndKeepsItsLinesOrthogonal) {
  Circuit& c = ws.circuit;
  AddCylinder(c, cylinderkind::DoubleActing, 200, 100);
  // A copy, not a reference: the move changes the table entry in place, and the expectations below
  // are offsets from the old values.
  const Cylinder before = c.cylinder[1];
  const float px1 = before.pointX[1], px2 = before.pointX[2], py = before.pointY[1];
  // Ends on the cylinder: last segment horizontal after a vertical one, and
  // the same seen from the origin of a second line.
  AddLine(c.powerLine, {{50, 300}, {50, py}, {px1, py}}, Loose, End(pick::Cylinder, 1, 1));
  AddLine(c.powerLine, {{px2, py}, {400, py}, {400, 300}}, End(pick::Cylinder, 1, 2), Loose);

  // The displacement is (30, 20). On both lines the corner shares its height with the attached
  // port, so it drops by 20 and keeps its x, while the loose end remains where it was.
  MoveByCommand(200, 100, 230, 120);

  const Cylinder& after = c.cylinder[1];
  EXPECT_EQ(after.x, 230);
  EXPECT_EQ(after.y, 120);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(after.pointX[i], before.pointX[i] + 30);
    EXPECT_EQ(after.pointY[i], before.pointY[i] + 20);
  }
  EXPECT_EQ(VerticesOf(c.powerLine[1]), (Vertices{{50, 300}, {50, py + 20}, {px1 + 30, py + 20}}));
  EXPECT_EQ(VerticesOf(c.powerLine[2]),
            (Vertices{{px2 + 30, py + 20}, {400, py + 20}, {400, 300}}));
  // The copy of the first vertex is not kept up to date.
  EXPECT_EQ(c.powerLine[2].x, px2);
  EXPECT_TRUE(ws.app.CircuitModified);
}

TEST_F(MoveTest, StraightTwoVertexLineBendsWithAMiddleVertex) {
  Circuit& c = ws.circuit;
  AddPowerSource(c, 100, 200);
  AddPowerJunction(c, 300, 200);
  AddLine(c.powerLine, {{100, 200}, {300, 200}}, End(pick::PowerSource, 1),
          End(pick::PowerJunction, 1));

  // The junction end moves by (0, 40) while the source end stays. The inserted vertex takes x =
  // 300 from the moved end and y = 200 from the fixed one, giving an L in place of a slanting
  // line.
  MoveByCommand(300, 200, 300, 240);

  EXPECT_EQ(VerticesOf(c.powerLine[1]), (Vertices{{100, 200}, {300, 200}, {300, 240}}));
}

// Both ends of the first line belong to the moved memory, so it is bent twice and the order shows
// in the result. Following the origin first gives (300, 340), (300, 300), (310, 300); following
// the extremity then lifts the corner and the last vertex to 340. The opposite order would leave
// the middle vertex at (310, 340) instead of (300, 340).
TEST_F(MoveTest, OriginIsFollowedBeforeExtremityAndOtherComponentsLinesStay) {
  Circuit& c = ws.circuit;
  AddMemory(c, 1, 100, 100);
  AddMemory(c, 1, 300, 100);
  AddLine(c.controlLine, {{300, 300}, {310, 300}}, End(pick::Memory, 1, 3),
          End(pick::Memory, 1, 1));
  AddLine(c.controlLine, {{500, 300}, {510, 300}}, End(pick::Memory, 2, 3),
          End(pick::Memory, 2, 1));

  MoveByCommand(100, 100, 100, 140);

  EXPECT_EQ(VerticesOf(c.controlLine[1]), (Vertices{{300, 340}, {300, 340}, {310, 340}}));
  EXPECT_EQ(VerticesOf(c.controlLine[2]), (Vertices{{500, 300}, {510, 300}}));
  EXPECT_EQ(c.memory[2].x, 300);
}

// Supplies, junctions and texts move by whole units; the other kinds land
// exactly on the dropped position, points included.
struct LandingCase {
  std::string name;
  std::function<void(Circuit&, float x, float y)> add;
  std::function<std::pair<float, float>(const Circuit&)> origin;
  std::pair<float, float> landed;
};

TEST_F(MoveTest, EachKindLandsOnTheDropPositionOrKeepsItsFraction) {
  const auto whole = std::make_pair(200.4f, 79.6f);
  const auto exact = std::make_pair(200.0f, 80.0f);
  const std::vector<LandingCase> cases = {
      {"text", [](Circuit& c, float x, float y) { test::AddLabel(c, x, y); },
       [](const Circuit& c) { return std::make_pair(c.textLabel[1].x, c.textLabel[1].y); }, whole},
      {"power source", [](Circuit& c, float x, float y) { AddPowerSource(c, x, y); },
       [](const Circuit& c) { return std::make_pair(c.powerSource[1].x, c.powerSource[1].y); },
       whole},
      {"control source", [](Circuit& c, float x, float y) { AddControlSource(c, x, y); },
       [](const Circuit& c) { return std::make_pair(c.controlSource[1].x, c.controlSource[1].y); },
       whole},
      {"power junction", [](Circuit& c, float x, float y) { AddPowerJunction(c, x, y); },
       [](const Circuit& c) { return std::make_pair(c.powerJunction[1].x, c.powerJunction[1].y); },
       whole},
      {"control junction", [](Circuit& c, float x, float y) { AddControlJunction(c, x, y); },
       [](const Circuit& c) {
         return std::make_pair(c.controlJunction[1].x, c.controlJunction[1].y);
       },
       whole},
      {"memory", [](Circuit& c, float x, float y) { AddMemory(c, 1, x, y); },
       [](const Circuit& c) { return std::make_pair(c.memory[1].x, c.memory[1].y); }, exact},
      {"sequencer", [](Circuit& c, float x, float y) { AddSequencer(c, 4, x, y); },
       [](const Circuit& c) { return std::make_pair(c.sequencer[1].x, c.sequencer[1].y); }, exact},
      {"logic cell",
       [](Circuit& c, float x, float y) { AddControlElement(c, elementkind::OrCell, 1, x, y); },
       [](const Circuit& c) {
         return std::make_pair(c.controlElement[1].x, c.controlElement[1].y);
       },
       exact},
  };
  for (const LandingCase& k : cases) {
    SCOPED_TRACE(k.name);
    // Emptying the circuit puts the new component at index 1, where the origin lambdas look for
    // it.
    ResetCircuit(ws.circuit);
    k.add(ws.circuit, 100.4f, 50.6f);
    host.Click(100, 51).Click(200, 80).RightClick();
    MoveItems(ws);
    const auto [x, y] = k.origin(ws.circuit);
    EXPECT_EQ(x, k.landed.first);
    EXPECT_EQ(y, k.landed.second);
  }

  // The example of a text label moved from (100.4, 50) to (200, 80).
  ResetCircuit(ws.circuit);
  test::AddLabel(ws.circuit, 100.4f, 50);
  MoveByCommand(100, 50, 200, 80);
  EXPECT_EQ(ws.circuit.textLabel[1].x, 200.4f);
  EXPECT_EQ(ws.circuit.textLabel[1].y, 80);
}

TEST_F(MoveTest, ValveTakesItsPointsAndActuatorsAlong) {
  Circuit& c = ws.circuit;
  AddValve(c, valvetype::FourTwo, actuatorkind::PushButton, actuatorkind::Detent, 100, 100, 1);
  AddValve(c, valvetype::FourTwo, actuatorkind::PushButton, actuatorkind::Detent, 300, 300, 1);
  const Valve before = c.valve[1];

  MoveByCommand(100, 100, 150, 90);

  const Valve& v = c.valve[1];
  // A valve's points run from index -1 to 5, so the loop starts below zero to cover them all.
  for (int i = -1; i <= 5; ++i) {
    EXPECT_EQ(v.pointX[i], before.pointX[i] + 50);
    EXPECT_EQ(v.pointY[i], before.pointY[i] - 10);
  }
  // Actuators sit in a table of their own and are reached through the indices held by the valve.
  // The left one shares the valve's x; the right one lies 72 further, at 150 + 72 = 222.
  EXPECT_EQ(c.valveActuator[v.leftActuator].x, 150);
  EXPECT_EQ(c.valveActuator[v.rightActuator].x, 222);
  EXPECT_EQ(c.valveActuator[v.rightActuator].y, 90);
  // The other valve's actuators stay.
  EXPECT_EQ(c.valveActuator[c.valve[2].leftActuator].x, 300);
  EXPECT_EQ(c.valveActuator[c.valve[2].rightActuator].y, 300);
}

// The parts of the library's own move with their points, their lines follow,
// and the outline that follows the pointer meanwhile is their own.
TEST_F(MoveTest, TheNewPartsMoveWithTheirLinesAndShowTheirOwnOutline) {
  struct Case {
    const char* name;
    std::function<void(Circuit&)> add;
    std::uint8_t kind;
    int point;         // the point a line is attached to
    bool power;        // on a power line
    int outlineLines;  // drawn once
    std::function<std::pair<float, float>(const Circuit&)> pointAt;
  };
  const std::vector<Case> cases = {
      {"timer", [](Circuit& c) { AddControlElement(c, elementkind::OnDelayTimer, 1, 200, 100); },
       pick::ControlElement, 1, false, 11,
       [](const Circuit& c) {
         return std::make_pair(c.controlElement[1].pointX[1], c.controlElement[1].pointY[1]);
       }},
      {"counter", [](Circuit& c) { AddCounter(c, 200, 100); }, pick::Memory, 3, false, 8,
       [](const Circuit& c) {
         return std::make_pair(c.memory[1].pointX[3], c.memory[1].pointY[3]);
       }},
      {"flow control", [](Circuit& c) { AddFlowControl(c, 200, 100); }, pick::Valve, 4, true, 6,
       [](const Circuit& c) { return std::make_pair(c.valve[1].pointX[4], c.valve[1].pointY[4]); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Circuit& c = ws.circuit;
    ResetCircuit(c);
    k.add(c);
    const auto [px, py] = k.pointAt(c);
    // A line leaving the point straight to the left, then down.
    const Vertices line = {{px, py}, {px - 40, py}, {px - 40, py + 200}};
    if (k.power)
      AddLine(c.powerLine, line, End(k.kind, 1, static_cast<std::int16_t>(k.point)), Loose);
    else
      AddLine(c.controlLine, line, End(k.kind, 1, static_cast<std::int16_t>(k.point)), Loose);
    surface.Clear();
    MoveByCommand(200, 100, 230, 140);

    const auto [nx, ny] = k.pointAt(c);
    EXPECT_EQ(nx, px + 30);
    EXPECT_EQ(ny, py + 40);
    const CircuitLine& moved = k.power ? c.powerLine[1] : c.controlLine[1];
    EXPECT_EQ(VerticesOf(moved), (Vertices{{nx, ny}, {px - 40, ny}, {px - 40, py + 200}}));
    // The pick's markers are squares; every inverted line is the outline,
    // drawn and erased at the place the drop was clicked.
    int inverted = 0;
    for (const test::DrawnLine& l : surface.lines) inverted += l.pen.mode == PenMode::Invert;
    EXPECT_EQ(inverted, 2 * k.outlineLines);
  }
}

// At zoom 2 the picked pixel (201, 99) is drawing position (100.5, 49.5). Rounding halves to even
// gives (100, 50), whereas rounding them up would give x = 101. The drop is then read without
// dividing by the zoom, so the memory lands on (150, 60).
TEST_F(MoveTest, PointerJumpsBackByTheZoomBeforeTheDrag) {
  ws.draw.ZoomFactor = 2.0f;
  AddMemory(ws.circuit, 1, 100, 50);
  // Starts at an impossible position, so the checks fail if the queued step never runs between
  // pick and drop.
  Pixel duringDrag{-1, -1};
  // Picked at pixel (201, 99); the jump rounds 100.5 and 49.5 to even.
  host.Click(201, 99).Do([&] { duringDrag = host.pointer; }).Click(150, 60);
  MoveOnce(ws);
  EXPECT_EQ(duringDrag.x, 100);
  EXPECT_EQ(duringDrag.y, 50);
  EXPECT_EQ(ws.circuit.memory[1].x, 150);
  EXPECT_EQ(ws.circuit.memory[1].y, 60);
}

TEST_F(MoveTest, CancelAtEitherPromptChangesNothingAndEndsTheCommand) {
  const std::string choose = "<Déplacer>  Choix du composant ?";
  const std::string place = "<Déplacer>  Pointer la nouvelle position ?";
  struct Case {
    std::string name;
    std::function<void()> script;
    std::vector<std::string> statuses;
  };
  const std::vector<Case> cases = {
      {"while choosing", [&] { host.RightClick(200, 100); }, {choose, "Vorn"}},
      {"while placing",
       [&] { host.Click(200, 100).Move(250, 150).RightClick(250, 150); },
       {choose, place, "Vorn"}},
      {"Escape while placing",
       [&] { host.Click(200, 100).Move(250, 150).Escape(); },
       {choose, place, "Vorn"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResetCircuit(ws.circuit);
    AddCylinder(ws.circuit, cylinderkind::SpringReturn, 200, 100);
    // A line attached to the cylinder makes the comparison also catch a line bent before the
    // cancel.
    AddLine(ws.circuit.powerLine, {{0, 0}, {100, 0}}, End(pick::Cylinder, 1, 1), Loose);
    const auto before = std::make_unique<Circuit>(ws.circuit);
    ws.app.CircuitModified = false;
    // The host and workspace are shared by the cases, so the modified flag and recorded statuses
    // are cleared after the setup and before the script runs.
    host.statuses.clear();
    k.script();
    MoveItems(ws);
    EXPECT_TRUE(test::SameCircuit(ws.circuit, *before));
    EXPECT_FALSE(ws.app.CircuitModified);
    EXPECT_FALSE(ws.app.ToolActive);
    std::vector<std::string> shown;
    for (const test::ShownStatus& st : host.statuses) shown.push_back(st.text);
    EXPECT_EQ(shown, k.statuses);
    EXPECT_EQ(host.statuses.front().colour, 0xF0CAA6u);
  }
}

}  // namespace
}  // namespace vorn
