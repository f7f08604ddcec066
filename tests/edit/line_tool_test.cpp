#include "edit/line_tool.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "commands/menu_commands.h"
#include "edit/edit_fixture.h"
#include "edit/line_points.h"
#include "picture/raster_surface.h"
#include "render/primitives.h"
#include "workspace/tool_mode.h"

namespace vorn {

namespace {

// kind, index, point
std::tuple<int, int, int> Key(const LineEnd& e) {
  // Turns an end into a tuple that compares and prints. The second member of LineEnd is left out,
  // so the expected ends simply write 0 there.
  return {e.kind, e.index, e.point};
}

using test::DrawnLine;
using test::EditTest;

struct Pt {
  int x;
  int y;
};

// The pixel a user clicks to hit a point exactly.
Pt On(float x, float y) {
  // Rounding moves the click by at most half a unit on each axis: the port at (343.2, 318) is
  // clicked at (343, 318). That stays well within the six units in which a point can be taken.
  return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

std::vector<std::pair<float, float>> Vertices(const CircuitLine& l) {
  std::vector<std::pair<float, float>> v;
  for (int i = 1; i <= l.vertexCount; ++i) v.emplace_back(l.vertexX[i], l.vertexY[i]);
  return v;
}

// Keeps the end points and drops the pen. The direction counts, so a segment drawn the other way
// round is a different entry.
std::vector<std::tuple<int, int, int, int>> Geometry(const std::vector<DrawnLine>& lines) {
  std::vector<std::tuple<int, int, int, int>> g;
  for (const DrawnLine& l : lines) g.emplace_back(l.from.x, l.from.y, l.to.x, l.to.y);
  return g;
}

class LineToolTest : public EditTest {
 protected:
  // Only queues the clicks; they take effect once the tool under test runs and asks for events.
  void Clicks(const std::vector<Pt>& points) {
    for (const Pt& p : points) host.Click(p.x, p.y);
  }
  // Scripts end on a press, which is what makes the tool return: then no
  // event is left over when it has stopped waiting.
  void Press(Pt p) { host.Down(p.x, p.y); }
  // A press without its release, for the same reason as Press.
  void Cancel(int x = 0, int y = 0) { host.Down(x, y, MouseButton::Right); }

  // The lines drawn in copy mode: the construction segments.
  std::vector<DrawnLine> Segments() const {
    // Corner by corner, the tool leaves these strokes on the surface, in contrast to the inverted
    // cursor lines.
    std::vector<DrawnLine> s;
    for (const DrawnLine& l : surface.lines)
      if (l.pen.mode == PenMode::Copy) s.push_back(l);
    return s;
  }

  std::vector<DrawnLine> InvertedLines() const {
    std::vector<DrawnLine> s;
    for (const DrawnLine& l : surface.lines)
      if (l.pen.mode == PenMode::Invert) s.push_back(l);
    return s;
  }

  // Every inverted figure is drawn twice, so nothing of it stays.
  void ExpectInvertedLinesErased() const {
    // Inverting the same pixels twice restores them, so each figure has to occur an even number of
    // times. An odd count means that a crosshair or rubber band was left standing.
    std::map<std::tuple<int, int, int, int>, int> times;
    for (const auto& g : Geometry(InvertedLines())) ++times[g];
    for (const auto& [g, n] : times) {
      const auto [x1, y1, x2, y2] = g;
      EXPECT_EQ(n % 2, 0) << x1 << "," << y1 << " -> " << x2 << "," << y2;
    }
  }
};

// Shows how each step is made orthogonal. From (50, 100) the click (150, 103) is further across
// than down, so the corner keeps y 100; from there (155, 250) is further down, so it keeps x 150.
// The end needs one more bend at (343.2, 250), because the port is neither level with the last
// corner nor below it.
TEST_F(LineToolTest, PowerLineFromSupplyThroughTwoCornersToValvePort) {
  Circuit& c = ws.circuit;
  AddPowerSource(c, 50, 100);
  AddValve(c, valvetype::FourTwo, actuatorkind::PushButton, actuatorkind::Detent, 300, 300,
           1);  // 4/2: port 1 at (343.2, 318)
  // Corners slightly off the axis are straightened; the last click lands
  // 0.8 units off port 1 and takes it.
  Clicks({{50, 100}, {150, 103}, {155, 250}, {344, 318}});
  // The line is complete after the fourth click, and the tool is asking for the origin of the next
  // one when this arrives.
  Cancel();
  DrawLines(ws, true);

  ASSERT_EQ(c.powerLine.count, 1);
  const CircuitLine& l = c.powerLine[1];
  using V = std::vector<std::pair<float, float>>;
  // Five vertices: the origin, two clicked corners, the bend before the port, and the port with
  // its exact coordinates instead of the clicked 344.
  EXPECT_EQ(Vertices(l), (V{{50, 100}, {150, 100}, {150, 250}, {343.2f, 250}, {343.2f, 318}}));
  EXPECT_EQ(Key(l.ends[1]), Key({pick::PowerSource, 0, 1, 0}));
  EXPECT_EQ(Key(l.ends[2]), Key({pick::Valve, 0, 1, 1}));
  EXPECT_EQ(l.x, 50.0f);
  EXPECT_EQ(l.y, 100.0f);
  EXPECT_EQ(l.state, 0);

  using G = std::vector<std::tuple<int, int, int, int>>;
  // Drawn coordinates are rounded to pixels, so 343.2 shows as 343. The first three strokes run
  // from the new vertex back to the previous one, and the last runs from the bend to the port.
  EXPECT_EQ(
      Geometry(Segments()),
      (G{{150, 100, 50, 100}, {150, 250, 150, 100}, {343, 250, 150, 250}, {343, 250, 343, 318}}));
  for (const DrawnLine& s : Segments()) EXPECT_EQ(s.pen.colour, Black);
  ExpectInvertedLinesErased();

  // The prompt is shown for each line, the second being the cancelled one.
  ASSERT_EQ(host.statuses.size(), 2u);
  for (const auto& s : host.statuses) {
    EXPECT_EQ(s.colour, 0x0000FFu);
    EXPECT_EQ(s.text, PowerLinePrompt);
  }
  EXPECT_EQ(host.cursors.back(), CursorShape::Arrow);
  // The cancelling press was the last event, so anything left here would mean that the tool
  // returned too early.
  EXPECT_EQ(host.PendingEvents(), 0u);
}

TEST_F(LineToolTest, CommandsShowTheirPromptHideTheCursorAndMarkTheCircuitModified) {
  struct Case {
    void (*command)(Workspace&);
    Rgb colour;
    std::string prompt;
  };
  const std::vector<Case> cases = {
      {AddPowerLines, 0x0000FF,
       "<Circuit de Puissance>  L'origine et l'extrémité sont placées sur les points "
       "d'accrochage , bouton droit = Retour"},
      {AddControlLines, 0xFF00FF,
       "<Circuit de  Commande>  L'origine et l'extrémité sont placées sur les points "
       "d'accrochage , bouton droit = Retour"},
  };
  AddPowerSource(ws.circuit, 10, 10);
  AddControlSource(ws.circuit, 30, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prompt);
    // Host and workspace are shared by the cases, so what the previous command recorded is cleared
    // before the next one runs.
    host.statuses.clear();
    host.cursors.clear();
    ws.app.CircuitModified = false;
    // Cancels before any origin is taken. The circuit counts as modified all the same, which is
    // checked below.
    Cancel(5, 5);
    c.command(ws);
    // One prompt from the only line asked for, then the idle text that the command puts back.
    ASSERT_EQ(host.statuses.size(), 2u);
    EXPECT_EQ(host.statuses[0].colour, c.colour);
    EXPECT_EQ(host.statuses[0].text, c.prompt);
    EXPECT_EQ(host.statuses[1].text, "Vorn");
    EXPECT_TRUE(ws.app.CircuitModified);
    EXPECT_EQ(host.cursors.front(), CursorShape::Hidden);
    EXPECT_EQ(host.cursors.back(), CursorShape::Arrow);
  }
}

// The origin is a power source at (sx, 200); a power junction lies at
// (100, 400). Clicks: (clickX, 200), then the junction, then the source. An
// ignored first click makes the junction the origin.
TEST_F(LineToolTest, OriginMustBeAttachedWithinSixUnits) {
  struct Case {
    std::string name;
    float sourceX;
    int clickX;
    std::uint8_t firstKind;
  };
  // The limit itself is outside: 106 - 100.1 = 5.9 attaches, while 106 - 100 = 6 does not.
  const std::vector<Case> cases = {
      {"5.9 units attaches", 100.1f, 106, pick::PowerSource},
      {"6 units is ignored", 100, 106, pick::PowerJunction},
      {"far away is ignored", 100, 300, pick::PowerJunction},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResetCircuit(ws.circuit);
    AddPowerSource(ws.circuit, k.sourceX, 200);
    AddPowerJunction(ws.circuit, 100, 400);
    // The same script ends in one line either way. If the first click attaches, the second
    // completes the line and the third starts another that the cancel drops. If it is ignored, the
    // junction is the origin and the third click completes the line at the source.
    Clicks({{k.clickX, 200}, {100, 400}, On(k.sourceX, 200)});
    Cancel();
    DrawLines(ws, true);
    EXPECT_EQ(host.PendingEvents(), 0u);
    ASSERT_EQ(ws.circuit.powerLine.count, 1);
    const CircuitLine& l = ws.circuit.powerLine[1];
    EXPECT_EQ(l.ends[1].kind, k.firstKind);
    EXPECT_EQ(l.ends[2].kind,
              k.firstKind == pick::PowerSource ? pick::PowerJunction : pick::PowerSource);
    if (k.firstKind == pick::PowerSource) {
      // The line begins at the source itself, 100.1, and not at the clicked 106.
      EXPECT_EQ(l.vertexX[1], k.sourceX);
    }
  }
}

// Quick clicks whose press and release come in one batch each draw the
// same line as slow ones, and a quick right click ends the mode.
TEST_F(LineToolTest, TapsDrawTheLineAndAQuickRightClickEndsTheMode) {
  Circuit& c = ws.circuit;
  AddPowerSource(c, 50, 100);
  AddPowerJunction(c, 150, 250);
  for (const Pt p : {Pt{50, 100}, Pt{150, 103}, Pt{150, 250}}) host.Tap(p.x, p.y);
  host.Tap(0, 0, MouseButton::Right);
  DrawLines(ws, true);

  EXPECT_EQ(host.PendingEvents(), 0u);
  ASSERT_EQ(c.powerLine.count, 1);
  using V = std::vector<std::pair<float, float>>;
  // The junction is straight below the corner at (150, 100), so the bend before the end falls on
  // the junction too. The vertex is stored twice and not merged.
  EXPECT_EQ(Vertices(c.powerLine[1]), (V{{50, 100}, {150, 100}, {150, 250}, {150, 250}}));
  EXPECT_EQ(Key(c.powerLine[1].ends[2]), Key({pick::PowerJunction, 0, 1, 0}));
}

// One click to attach an origin: which point, if any, it takes.
TEST_F(LineToolTest, ClickTakesTheNearestOfferedPoint) {
  struct Case {
    std::string name;
    bool power;
    std::function<void(Circuit&)> build;
    Pt click;
    std::optional<LineEnd> taken;  // nullopt: the click is ignored
  };
  // In the cases with two candidates, apart from the snap case, both lie more than 4 units from
  // the click. This keeps them out of the snap range, so that distance and then the order of kinds
  // or indices decides.
  const std::vector<Case> cases = {
      {"nearer junction beats source",
       true,
       [](Circuit& c) {
         AddPowerSource(c, 97.5f, 100);     // 5.5 away
         AddPowerJunction(c, 107.5f, 100);  // 4.5 away
       },
       {103, 100},
       LineEnd{pick::PowerJunction, 0, 1, 0}},
      {"tie: source before junction",
       true,
       [](Circuit& c) {
         // Both are 5 units from the click. The junction is added first and still loses, so it is
         // the kind that decides and not the order of creation.
         AddPowerJunction(c, 108, 100);
         AddPowerSource(c, 98, 100);
       },
       {103, 100},
       LineEnd{pick::PowerSource, 0, 1, 0}},
      {"tie: junction before valve port, though marked after it",
       true,
       [](Circuit& c) {
         // The port at y 18 and the junction at y 28 are equally far from a click at y 23, and
         // both are 0.2 off in x.
         AddValve(c, valvetype::FourTwo, actuatorkind::PushButton, actuatorkind::Detent, 0, 0,
                  1);  // port 1 at (43.2, 18)
         AddPowerJunction(c, 43.2f, 28);
       },
       {43, 23},
       LineEnd{pick::PowerJunction, 0, 1, 0}},
      {"tie: valve port before cylinder",
       true,
       [](Circuit& c) {
         // The cylinder is placed so that its port is 10 units below the valve's, with the click
         // halfway. It is created first, yet the valve is preferred.
         AddCylinder(c, cylinderkind::DoubleActing, 35.4f, -2.6f);  // port 1 at (43.2, 28)
         AddValve(c, valvetype::FourTwo, actuatorkind::PushButton, actuatorkind::Detent, 0, 0, 1);
       },
       {43, 23},
       LineEnd{pick::Valve, 0, 1, 1}},
      {"tie: lower index within a table",
       true,
       [](Circuit& c) {
         // Both are exactly 5 units away, so the record with index 1 wins.
         AddPowerJunction(c, 100, 95);
         AddPowerJunction(c, 100, 105);
       },
       {100, 100},
       LineEnd{pick::PowerJunction, 0, 1, 0}},
      {"snap to the first marker 1 to 4 units away beats a nearer point",
       true,
       [](Circuit& c) {
         // Both points are in the snap range, where the first marked one is taken without looking
         // for a nearer one.
         AddPowerSource(c, 100, 200);       // 3 away, marked first
         AddPowerJunction(c, 104.5f, 200);  // 1.5 away
       },
       {103, 200},
       LineEnd{pick::PowerSource, 0, 1, 0}},
      {"tie: control junction before valve pilot",
       false,
       [](Circuit& c) {
         // The left pilot is 18 units left of the valve, hence x = 118. The click at y 105 is 5
         // units from the pilot and from the junction.
         AddValve(c, valvetype::FourTwo, actuatorkind::LeftPilot, actuatorkind::RightPilot, 118,
                  100, 1);  // left pilot at (100, 100)
         AddControlJunction(c, 100, 110);
       },
       {100, 105},
       LineEnd{pick::ControlJunction, 0, 1, 0}},
      {"valve pilot is not a power point",
       true,
       [](Circuit& c) {
         // The click falls exactly on the left pilot, so it is the kind of line and not the
         // distance that makes the tool ignore it.
         AddValve(c, valvetype::FourTwo, actuatorkind::LeftPilot, actuatorkind::RightPilot, 118,
                  100, 1);
       },
       {100, 100},
       std::nullopt},
      {"power junction is not a control point",
       false,
       [](Circuit& c) { AddPowerJunction(c, 100, 100); },
       {100, 100},
       std::nullopt},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResetCircuit(ws.circuit);
    k.build(ws.circuit);
    // A taken point makes PickLinePoint return on the press. An ignored click leaves it waiting,
    // so that script needs a whole click and then a cancel to get out.
    if (k.taken) {
      Press(k.click);
    } else {
      host.Click(k.click.x, k.click.y);
      Cancel();
    }
    bool waiting = true;
    LinePoint p{};
    LineEnd end{};
    const bool picked = PickLinePoint(ws, k.power, 0, 0, waiting, p, end);
    EXPECT_EQ(picked, k.taken.has_value());
    if (k.taken) {
      EXPECT_EQ(Key(end), Key(*k.taken));
      // The flag goes in as true and is cleared when the point is taken.
      EXPECT_FALSE(waiting);
    }
    EXPECT_EQ(host.PendingEvents(), 0u);
  }
}

// What a valve or a sequencer offers is exactly what is marked: the ports the
// valve symbol shows, the points of the steps a sequencer uses.
TEST_F(LineToolTest, MarkedPointsAreTheAttachablePoints) {
  struct Case {
    std::string name;
    bool power;
    std::function<void(Circuit&)> build;
    std::vector<int> points;  // of record 1, in marking order
  };
  auto valve = [](std::uint8_t type, std::uint8_t left, std::uint8_t right) {
    return [=](Circuit& c) { AddValve(c, type, left, right, 100, 100, 1); };
  };
  const std::vector<Case> cases = {
      {"3/2", true, valve(0, 0, 6), {1, 2, 4}},
      {"4/2", true, valve(1, 0, 6), {1, 2, 3, 4}},
      {"5/2", true, valve(2, 4, 5), {1, 2, 3, 4, 5}},
      {"2/2 closed", true, valve(3, 0, 2), {1, 4}},
      {"2/2 open", true, valve(4, 0, 2), {1, 4}},
      {"4/3", true, valve(5, 4, 5), {1, 2, 3, 4}},
      {"5/3", true, valve(6, 4, 5), {1, 2, 3, 4, 5}},
      {"valve pilots", false, valve(1, 4, 5), {-1, 0}},
      // A flow control stands on its power line: two ports and no pilot.
      {"flow control", true, [](Circuit& c) { AddFlowControl(c, 100, 100); }, {1, 4}},
      {"flow control pilots", false, [](Circuit& c) { AddFlowControl(c, 100, 100); }, {}},
      {"timer",
       false,
       [](Circuit& c) { AddControlElement(c, elementkind::OffDelayTimer, 1, 200, 100); },
       {1, 2, 3}},
      {"counter", false, [](Circuit& c) { AddCounter(c, 300, 100); }, {1, 2, 3, 4}},
      {"3-step sequencer",
       false,
       [](Circuit& c) { AddSequencer(c, 3, 20, 330); },
       {1, 2, 3, 9, 10, 11, 17, 18, 19, 20, 21, 22}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResetCircuit(ws.circuit);
    k.build(ws.circuit);
    surface.Clear();
    const Circuit& c = ws.circuit;
    auto pointOf = [&](int i) -> std::pair<float, float> {
      if (c.sequencer.count > 0) return {c.sequencer[1].pointX[i], c.sequencer[1].pointY[i]};
      if (c.controlElement.count > 0)
        return {c.controlElement[1].pointX[i], c.controlElement[1].pointY[i]};
      if (c.memory.count > 0) return {c.memory[1].pointX[i], c.memory[1].pointY[i]};
      return {c.valve[1].pointX[i], c.valve[1].pointY[i]};
    };

    // Each marked point is taken by a click on it...
    for (const int i : k.points) {
      const auto [x, y] = pointOf(i);
      Press(On(x, y));
      bool waiting = true;
      LinePoint p{};
      LineEnd end{};
      ASSERT_TRUE(PickLinePoint(ws, k.power, 0, 0, waiting, p, end)) << i;
      EXPECT_EQ(end.point, i);
      EXPECT_EQ(p.x, x);
      EXPECT_EQ(p.y, y);
    }
    MarkLinePoints(ws, k.power);
    std::vector<std::pair<float, float>> marked;
    for (int m = 1; m <= ws.app.Markers.count; ++m)
      marked.emplace_back(ws.app.Markers.x[m], ws.app.Markers.y[m]);
    std::vector<std::pair<float, float>> expected;
    for (const int i : k.points) expected.push_back(pointOf(i));
    EXPECT_EQ(marked, expected);
    for (const auto& polygon : surface.polygons)
      EXPECT_EQ(polygon.brush.colour, k.power ? Red : Magenta);

    // ...and any other point of the record is not.
    const bool valveRecord = c.valve.count > 0;
    const int firstPoint = valveRecord && !k.power ? -1 : 1;
    const int lastPoint = c.sequencer.count > 0        ? 22
                          : c.controlElement.count > 0 ? 3
                          : c.memory.count > 0         ? 4
                                                       : 5;
    for (int i = firstPoint; i <= lastPoint; ++i) {
      if (std::find(k.points.begin(), k.points.end(), i) != k.points.end()) continue;
      const auto [x, y] = pointOf(i);
      bool shared = false;  // 2/2 valves have ports 1 and 5 in one place
      for (const int j : k.points) shared = shared || pointOf(j) == pointOf(i);
      if (shared) continue;
      host.Click(On(x, y).x, On(x, y).y);
      Cancel();
      bool waiting = true;
      LinePoint p{};
      LineEnd end{};
      EXPECT_FALSE(PickLinePoint(ws, k.power, 0, 0, waiting, p, end)) << "point " << i;
    }
    EXPECT_EQ(host.PendingEvents(), 0u);
  }
}

// Each case draws one line between two clicked points, then cancels.
TEST_F(LineToolTest, LinesBreakingARuleAreDroppedAndTheModeGoesOn) {
  struct Case {
    std::string name;
    bool power;
    std::function<void(Circuit&)> build;
    // Worked out after build has run, because the ports' positions are read from the finished
    // records.
    std::function<std::vector<Pt>(const Circuit&)> clicks;
    bool kept;
  };
  // Clicks the given cylinder port and then power source 1, which the case must have added.
  auto cylinderPort = [](int cyl, int port) {
    return [=](const Circuit& c) {
      return std::vector<Pt>{On(c.cylinder[cyl].pointX[port], c.cylinder[cyl].pointY[port]),
                             On(c.powerSource[1].x, c.powerSource[1].y)};
    };
  };
  // Clicks a point of one valve and then a point of another, or of the same one when v1 equals v2.
  // Points -1 and 0 are the pilots and so need a control case.
  auto valvePorts = [](int v1, int p1, int v2, int p2) {
    return [=](const Circuit& c) {
      return std::vector<Pt>{On(c.valve[v1].pointX[p1], c.valve[v1].pointY[p1]),
                             On(c.valve[v2].pointX[p2], c.valve[v2].pointY[p2])};
    };
  };
  auto fixed = [](std::vector<Pt> pts) { return [=](const Circuit&) { return pts; }; };
  // The valves have pilots on both sides, so this circuit serves the power cases and the control
  // case with two pilots.
  auto twoValves = [](Circuit& c) {
    AddValve(c, valvetype::FourTwo, actuatorkind::LeftPilot, actuatorkind::RightPilot, 100, 100, 1);
    AddValve(c, valvetype::FourTwo, actuatorkind::LeftPilot, actuatorkind::RightPilot, 300, 100, 1);
  };
  const std::vector<Case> cases = {
      {"power source to itself", true, [](Circuit& c) { AddPowerSource(c, 50, 50); },
       fixed({{50, 50}, {50, 50}}), false},
      {"two power sources", true,
       [](Circuit& c) {
         AddPowerSource(c, 50, 50);
         AddPowerSource(c, 150, 50);
       },
       fixed({{50, 50}, {150, 50}}), false},
      {"power junction to itself", true, [](Circuit& c) { AddPowerJunction(c, 50, 50); },
       fixed({{50, 50}, {50, 50}}), true},
      {"two ports of one valve", true, twoValves, valvePorts(1, 1, 1, 4), false},
      {"ports of two valves", true, twoValves, valvePorts(1, 4, 2, 1), true},
      {"two cylinders", true,
       [](Circuit& c) {
         // Another case accepts port 2 of a double-acting cylinder, which points to the pairing of
         // two cylinders as the reason for dropping this line.
         AddCylinder(c, cylinderkind::DoubleActing, 10, 10);
         AddCylinder(c, cylinderkind::DoubleActing, 10, 200);
       },
       [](const Circuit& c) {
         return std::vector<Pt>{On(c.cylinder[1].pointX[1], c.cylinder[1].pointY[1]),
                                On(c.cylinder[2].pointX[2], c.cylinder[2].pointY[2])};
       },
       false},
      {"point 2 of a kind-1 cylinder", true,
       [](Circuit& c) {
         // The source is far from the cylinder at (10, 10), so neither click can take the other's
         // point.
         AddPowerSource(c, 400, 400);
         AddCylinder(c, cylinderkind::SpringReturn, 10, 10);
       },
       cylinderPort(1, 2), false},
      {"point 1 of a kind-1 cylinder", true,
       [](Circuit& c) {
         AddPowerSource(c, 400, 400);
         AddCylinder(c, cylinderkind::SpringReturn, 10, 10);
       },
       cylinderPort(1, 1), true},
      {"point 1 of a kind-2 cylinder", true,
       [](Circuit& c) {
         AddPowerSource(c, 400, 400);
         // The reverse of the spring-return cylinder above: there point 1 accepts a line and point
         // 2 refuses it, here point 1 is the one that refuses.
         AddCylinder(c, cylinderkind::SpringExtend, 10, 10);
       },
       cylinderPort(1, 1), false},
      {"point 2 of a double-acting cylinder", true,
       [](Circuit& c) {
         AddPowerSource(c, 400, 400);
         AddCylinder(c, cylinderkind::DoubleActing, 10, 10);
       },
       cylinderPort(1, 2), true},
      {"two control sources", false,
       [](Circuit& c) {
         AddControlSource(c, 50, 50);
         AddControlSource(c, 150, 50);
       },
       fixed({{50, 50}, {150, 50}}), false},
      {"two points of one control element", false,
       [](Circuit& c) { AddControlElement(c, elementkind::PushButton, 1, 100, 100); },
       fixed({{88, 130}, {112, 142}}), false},
      {"the two pilots of one valve", false, twoValves, valvePorts(1, -1, 1, 0), true},
      {"two points of one memory", false, [](Circuit& c) { AddMemory(c, 1, 100, 100); },
       [](const Circuit& c) {
         // Points of one memory may be joined, as may the two pilots of one valve, whereas a line
         // between two points of one control element is dropped.
         return std::vector<Pt>{On(c.memory[1].pointX[3], c.memory[1].pointY[3]),
                                On(c.memory[1].pointX[4], c.memory[1].pointY[4])};
       },
       true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResetCircuit(ws.circuit);
    k.build(ws.circuit);
    Clicks(k.clicks(ws.circuit));
    Cancel();  // taken by the next line: the mode goes on after a drop
    DrawLines(ws, k.power);
    // Shows that a drop does not end the mode: if it did, the right press would still be queued.
    EXPECT_EQ(host.PendingEvents(), 0u);
    // The circuit starts without lines, so the count alone tells whether the line was kept.
    EXPECT_EQ(k.power ? ws.circuit.powerLine.count : ws.circuit.controlLine.count, k.kept ? 1 : 0);
  }
}

TEST_F(LineToolTest, JunctionToItselfKeepsThreeVerticesOnThePoint) {
  // The coordinate is a quarter unit off the clicked pixel, so the vertices show whether the
  // junction or the click was stored.
  AddPowerJunction(ws.circuit, 50.25f, 60);
  Clicks({{50, 60}, {50, 60}});
  Cancel();
  DrawLines(ws, true);
  ASSERT_EQ(ws.circuit.powerLine.count, 1);
  const CircuitLine& l = ws.circuit.powerLine[1];
  using V = std::vector<std::pair<float, float>>;
  // Origin, bend and end are stored even though all three coincide; this is the shortest line the
  // tool makes.
  EXPECT_EQ(Vertices(l), (V{{50.25f, 60}, {50.25f, 60}, {50.25f, 60}}));
  EXPECT_EQ(Key(l.ends[1]), Key(l.ends[2]));
}

TEST_F(LineToolTest, DiagonalStepIsVertical) {
  AddPowerSource(ws.circuit, 100, 100);
  AddPowerJunction(ws.circuit, 300, 300);
  // The second click has no attachable point within six units, so it becomes a free corner.
  Clicks({{100, 100}, {150, 150}, {300, 300}});
  Cancel();
  DrawLines(ws, true);
  ASSERT_EQ(ws.circuit.powerLine.count, 1);
  using V = std::vector<std::pair<float, float>>;
  // (150, 150) is as far across as down from (100, 100): the corner goes
  // below the origin. The junction is then further across than down.
  EXPECT_EQ(Vertices(ws.circuit.powerLine[1]), (V{{100, 100}, {100, 150}, {300, 150}, {300, 300}}));
}

// The limit follows from the vertices: an origin, eight corners, the bend before the end and the
// end itself make 11. A ninth corner ends the mode, and the unfinished line is lost.
TEST_F(LineToolTest, AtMostEightFreeCorners) {
  AddPowerSource(ws.circuit, 10, 10);
  AddPowerJunction(ws.circuit, 500, 500);
  for (const int corners : {8, 9}) {
    SCOPED_TRACE(corners);
    ws.circuit.powerLine.count = 0;
    std::vector<Pt> clicks = {{10, 10}};
    // The clicks go right in steps of 20 and alternate between y 30 and y 10. All of them stay
    // more than six units from the source and the junction, so each counts as a corner and none as
    // an end.
    for (int i = 1; i <= corners; ++i) clicks.push_back({10 + 20 * i, 10 + 20 * (i % 2)});
    if (corners == 8) {
      clicks.push_back({500, 500});
      Clicks(clicks);
      Cancel();
    } else {
      // The ninth corner is queued as a bare press, since the tool returns on it and a release
      // would remain in the queue.
      const Pt last = clicks.back();
      clicks.pop_back();
      Clicks(clicks);
      Press(last);
    }
    DrawLines(ws, true);  // nine corners end the mode with no further input
    EXPECT_EQ(host.PendingEvents(), 0u);
    if (corners == 8) {
      ASSERT_EQ(ws.circuit.powerLine.count, 1);
      EXPECT_EQ(ws.circuit.powerLine[1].vertexCount, 11);
      EXPECT_EQ(ws.circuit.powerLine[1].vertexX[11], 500.0f);
      EXPECT_EQ(ws.circuit.powerLine[1].vertexY[11], 500.0f);
    } else {
      EXPECT_EQ(ws.circuit.powerLine.count, 0);
    }
  }
}

TEST_F(LineToolTest, TableLimitsEndTheMode) {
  AddPowerSource(ws.circuit, 10, 10);
  AddPowerJunction(ws.circuit, 10, 100);
  AddControlSource(ws.circuit, 200, 10);
  AddControlJunction(ws.circuit, 200, 100);
  // Runs the same check on either table. The origin and the junction of a circuit lie in one
  // column, x 10 for power and x 200 for control, so two clicks make a line.
  auto check = [&](auto& table, bool power, int limit, std::uint8_t junction) {
    SCOPED_TRACE(limit);
    const int x = power ? 10 : 200;

    // One line short: the line that fills the table ends the mode.
    for (int i = 1; i < limit; ++i) test::AddStraightLine(table, 600, 500);
    Clicks({{x, 10}});
    // This completes record number limit, 100 for power or 200 for control. The tool must return
    // on it by itself, so the script holds no cancel.
    Press({x, 100});
    DrawLines(ws, power);
    EXPECT_EQ(table.count, limit);
    // The last record has to be the line just drawn, which ends on the junction at y 100; the
    // filler lines lie at y 500.
    EXPECT_EQ(table[limit].ends[2].kind, junction);
    EXPECT_EQ(table[limit].vertexY[table[limit].vertexCount], 100.0f);
    EXPECT_EQ(host.PendingEvents(), 0u);

    // Full at the start: no prompt, no wait.
    host.statuses.clear();
    const int calls = host.processEventsCalls;
    DrawLines(ws, power);
    EXPECT_EQ(table.count, limit);
    // An unchanged count shows that the tool did not even ask for events, which is important
    // because the script is empty at this point.
    EXPECT_EQ(host.processEventsCalls, calls);
    EXPECT_TRUE(host.statuses.empty());
  };
  check(ws.circuit.powerLine, true, 100, pick::PowerJunction);
  check(ws.circuit.controlLine, false, 200, pick::ControlJunction);
}

TEST_F(LineToolTest, CancelMidLineDropsOnlyThatLine) {
  // Three ways to leave the tool. The last one runs EndTool from inside the script, while the tool
  // is waiting for input.
  const std::vector<std::pair<std::string, std::function<void()>>> cancels = {
      {"right click", [&] { Cancel(300, 300); }},
      {"Escape", [&] { host.Escape(); }},
      {"Retour", [&] { host.Do([&] { EndTool(ws); }); }},
  };
  AddControlSource(ws.circuit, 50, 50);
  AddControlJunction(ws.circuit, 50, 150);
  for (const auto& [name, cancel] : cancels) {
    SCOPED_TRACE(name);
    ws.circuit.controlLine.count = 0;
    host.cursors.clear();
    // The first two clicks complete a line. The third starts another at the junction, and the last
    // two give it free corners, so the cancel arrives with a line under way.
    Clicks({{50, 50}, {50, 150}, {50, 150}, {120, 150}, {120, 250}});
    cancel();
    DrawLines(ws, false);
    EXPECT_EQ(host.PendingEvents(), 0u);
    ASSERT_EQ(ws.circuit.controlLine.count, 1);
    EXPECT_EQ(ws.circuit.controlLine[1].ends[2].kind, pick::ControlJunction);
    EXPECT_EQ(host.cursors.back(), CursorShape::Arrow);
  }
}

// At zoom 1.1 the pointer's pixel is taken as circuit units, and everything
// drawn is scaled: the crosshair (300 units long) and the rubber band of the
// orthogonal step follow the pointer inverted.
TEST_F(LineToolTest, CrosshairAndRubberBandAreScaledAndInverted) {
  ws.draw.ZoomFactor = 1.1f;
  AddPowerSource(ws.circuit, 100, 200);
  using G = std::vector<std::tuple<int, int, int, int>>;
  G beforeOrigin;
  G underWay;
  // Queues a snapshot of the last n inverted lines, to be taken when the script reaches this
  // place. Before there is an origin these are the two crosshair lines; afterwards the rubber band
  // is the third.
  auto lastInverted = [&](G& into, std::size_t n) {
    // The callback runs later, inside DrawLines, when this lambda has returned. Hence n is
    // captured by value, while into refers to a variable of the test that is still alive then.
    host.Do([&, n] {
      const G all = Geometry(InvertedLines());
      into.assign(all.end() - static_cast<std::ptrdiff_t>(n), all.end());
    });
  };
  host.Move(100, 200);
  lastInverted(beforeOrigin, 2);
  host.Click(100, 200);
  host.Move(160, 230);
  lastInverted(underWay, 3);
  host.Move(130, 260);
  Cancel(130, 260);
  DrawLines(ws, true);

  // The pointer at (100, 200) is drawn at (110, 220), and half of the crosshair is 150 × 1.1 =
  // 165. The upright line therefore runs from 55 to 385 and the level one from -55 to 275.
  EXPECT_EQ(beforeOrigin, (G{{110, 55, 110, 385}, {-55, 220, 275, 220}}));
  // The pointer is at (160, 230), 60 across and 30 down from the origin, so the band is level:
  // from (110, 220) to 160 × 1.1 = 176.
  EXPECT_EQ(underWay, (G{{176, 88, 176, 418}, {11, 253, 341, 253}, {110, 220, 176, 220}}));
  // The rubber band turns vertical when the pointer is further down than across.
  const G all = Geometry(InvertedLines());
  // At (130, 260) the pointer is 30 across and 60 down, so the band drops from the origin to 260 ×
  // 1.1 = 286.
  EXPECT_NE(std::find(all.begin(), all.end(), std::make_tuple(110, 220, 110, 286)), all.end());
  ExpectInvertedLinesErased();
  ASSERT_EQ(surface.polygons.size(), 2u);           // the source marked once per point asked
  EXPECT_EQ(surface.polygons[0].points[0].x, 108);  // (100 - 2) × 1.1
  EXPECT_EQ(ws.circuit.powerLine.count, 0);
}

// On the drawing bitmap the cursor leaves nothing behind: what remains is the
// markers and the construction segments.
TEST_F(LineToolTest, BitmapKeepsOnlyMarkersAndSegments) {
  // A real bitmap replaces the recorder, so the test compares the pixels that remain and not the
  // calls that were made.
  RasterSurface bitmap;
  ws.draw.DrawSurface = &bitmap;
  ws.draw.ZoomFactor = 1.1f;
  AddPowerSource(ws.circuit, 100, 100);
  AddPowerJunction(ws.circuit, 300, 250);
  host.Move(120, 130).Move(100, 100);
  Clicks({{100, 100}});
  host.Move(250, 120).Move(200, 180);
  // 100 across and 2 down from the origin, so the corner becomes (200, 100), the end of the one
  // segment expected below.
  Clicks({{200, 102}});
  host.Move(330, 300);
  Cancel(330, 300);
  DrawLines(ws, true);

  RasterSurface expected;
  // The expected picture uses the same drawing state, so it gets the same zoom of 1.1.
  ws.draw.DrawSurface = &expected;
  // The markers are drawn again for every point asked, over the segments.
  MarkLinePoints(ws, true);
  // The only segment, from the corner back to the origin. The line under way is cancelled, so it
  // adds no more, but its finished segment stays on the bitmap.
  DrawLine(ws.draw, 200, 100, 100, 100);
  MarkLinePoints(ws, true);
  EXPECT_TRUE(bitmap.Image() == expected.Image());
}

}  // namespace
}  // namespace vorn
