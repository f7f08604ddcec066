#include "edit/erase.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/menu_commands.h"
#include "edit/edit_fixture.h"
#include "model/part_names.h"
#include "model/table_info.h"

namespace vorn {
namespace {

class EraseTest : public test::EditTest {};

// Takes kind, index and point and leaves the second member of LineEnd at 0. The point defaults to
// 0 for the lines whose attachment point a test does not look at.
LineEnd End(std::uint8_t kind, std::int16_t index, std::int16_t point = 0) {
  return LineEnd{kind, 0, index, point};
}

// A three-vertex line far below the components, so that the marker of its
// first segment (at x0 + 10, 500) never competes with a click on a component.
template <class LineTable>
void AddLine(LineTable& t, float x0, LineEnd from, LineEnd to) {
  // The slot is set to a default CircuitLine before it is filled, so the vertices and ends not
  // written here hold default values whatever Append hands back.
  CircuitLine& l = t.Append();
  l = CircuitLine{};
  // Vertices count from 1. The first segment runs from x0 to x0 + 20 at y 500, which puts its
  // midpoint at x0 + 10, and the second goes 20 down.
  l.vertexCount = 3;
  l.vertexX[1] = x0;
  l.vertexY[1] = 500;
  l.vertexX[2] = x0 + 20;
  l.vertexY[2] = 500;
  l.vertexX[3] = x0 + 20;
  l.vertexY[3] = 520;
  l.x = x0;
  l.y = 500;
  // Ends count from 1 too: ends[1] belongs to the first vertex and ends[2] to the last one,
  // whatever the number of vertices.
  l.ends[1] = from;
  l.ends[2] = to;
}

// Each line as (x0, kind and index of end 1, kind and index of end 2).
using LineRow = std::array<int, 5>;

// Reduces a line table to rows that compare as a whole, so one expectation covers which lines
// remain, their order and their renumbered ends. The attachment point is not part of a row; a test
// that cares about it checks it separately.
template <class LineTable>
std::vector<LineRow> Lines(const LineTable& t) {
  std::vector<LineRow> rows;
  // Table records run from 1 up to and including count.
  for (int i = 1; i <= t.count; ++i) {
    const CircuitLine& l = t[i];
    rows.push_back({static_cast<int>(l.vertexX[1]), l.ends[1].kind, l.ends[1].index, l.ends[2].kind,
                    l.ends[2].index});
  }
  return rows;
}

constexpr Rgb EraseColour = 0x008080;
const char* const ErasePrompt = "<Effacer>   Bouton droit = Retour";

// Erasing source 2 must treat three groups differently: lines at 50 and 130 end on it and go,
// those at 90 and 170 name source 3 and must now say 2, and the line at 10 names source 1 and
// stays as it is.
TEST_F(EraseTest, ErasingPowerSourceTwoOfThreeRemovesItsLinesAndRenumbersThoseOfSourceThree) {
  Circuit& c = ws.circuit;
  for (float x : {100.0f, 200.0f, 300.0f}) AddPowerSource(c, x, 100);
  AddPowerJunction(c, 400, 100);
  for (float x : {100.0f, 200.0f, 300.0f}) AddControlSource(c, x, 200);
  AddLine(c.powerLine, 10, End(pick::PowerSource, 1), End(pick::PowerJunction, 1));
  AddLine(c.powerLine, 50, End(pick::PowerSource, 2), End(pick::PowerJunction, 1));
  AddLine(c.powerLine, 90, End(pick::PowerJunction, 1), End(pick::PowerSource, 3));
  // Both ends lie on the erased source. The line must still be removed just once; a second removal
  // would take the line that moves into its place, the one at 170.
  AddLine(c.powerLine, 130, End(pick::PowerSource, 2), End(pick::PowerSource, 2));
  AddLine(c.powerLine, 170, End(pick::PowerSource, 3), End(pick::PowerSource, 1));
  // Same index, other kind: not the erased record.
  AddLine(c.controlLine, 210, End(pick::ControlSource, 3), End(pick::ControlSource, 2));

  // The click erases the source at (200, 100). The tool then asks for another item, and the right
  // click answers that with a return.
  host.Click(200, 100).RightClick();
  EraseItems(ws);

  ASSERT_EQ(c.powerSource.count, 2);
  EXPECT_EQ(c.powerSource[1].x, 100);
  EXPECT_EQ(c.powerSource[2].x, 300);
  const std::vector<LineRow> power = {
      {10, pick::PowerSource, 1, pick::PowerJunction, 1},
      {90, pick::PowerJunction, 1, pick::PowerSource, 2},
      {170, pick::PowerSource, 2, pick::PowerSource, 1},
  };
  EXPECT_EQ(Lines(c.powerLine), power);
  const std::vector<LineRow> control = {{210, pick::ControlSource, 3, pick::ControlSource, 2}};
  EXPECT_EQ(Lines(c.controlLine), control);
  EXPECT_EQ(c.controlSource.count, 3);

  EXPECT_EQ(c.powerJunction.count, 1);
  EXPECT_TRUE(ws.app.CircuitModified);
  ASSERT_EQ(host.statuses.size(), 3u);  // one prompt per pick, then the idle text
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(host.statuses[i].colour, EraseColour);
    EXPECT_EQ(host.statuses[i].text, ErasePrompt);
  }
  EXPECT_EQ(host.statuses[2].text, "Vorn");
}

// A valve can be named from both line tables and itself names two actuator records, so one erase
// has to repair three tables. Valve 1 takes the lines at 10, 90 and 130 with it; the lines at 50
// and 170 follow valve 2 to index 1.
TEST_F(EraseTest, ErasingAValveRemovesItsLinesOfBothCircuitsAndItsActuators) {
  Circuit& c = ws.circuit;
  AddValve(c, valvetype::FourTwo, actuatorkind::PushButton, actuatorkind::Detent, 100, 100, 1);
  AddValve(c, valvetype::FourThree, actuatorkind::LeftPilot, actuatorkind::RightPilot, 300, 100,
           1);  // a 4/3 valve: right actuator at x + 108
  AddPowerSource(c, 100, 300);
  AddControlSource(c, 300, 300);
  AddLine(c.powerLine, 10, End(pick::PowerSource, 1), End(pick::Valve, 1, 1));
  AddLine(c.powerLine, 50, End(pick::PowerSource, 1), End(pick::Valve, 2, 3));
  AddLine(c.powerLine, 90, End(pick::Valve, 1, 4), End(pick::Valve, 2, 1));
  AddLine(c.controlLine, 130, End(pick::ControlSource, 1), End(pick::Valve, 1, -1));
  AddLine(c.controlLine, 170, End(pick::Valve, 2, 0), End(pick::ControlSource, 1));

  host.Click(100, 100).RightClick();
  EraseComponents(ws);

  ASSERT_EQ(c.valve.count, 1);
  const Valve& v = c.valve[1];
  EXPECT_EQ(v.x, 300);
  const std::vector<LineRow> power = {{50, pick::PowerSource, 1, pick::Valve, 1}};
  EXPECT_EQ(Lines(c.powerLine), power);
  // The row comparison leaves out the point. It tells which port of the valve the line uses, so it
  // must stay 3 although the valve's index changes.
  EXPECT_EQ(c.powerLine[1].ends[2].point, 3);
  const std::vector<LineRow> control = {{170, pick::Valve, 1, pick::ControlSource, 1}};
  EXPECT_EQ(Lines(c.controlLine), control);
  EXPECT_EQ(c.controlLine[1].ends[1].point, 0);

  // Valve 1 owned actuators 1 and 2, and valve 2 owned 3 and 4. Once the first pair is gone the
  // second moves down by two, and the valve's references must move with it.
  ASSERT_EQ(c.valveActuator.count, 2);
  EXPECT_EQ(v.leftActuator, 1);
  EXPECT_EQ(v.rightActuator, 2);
  EXPECT_EQ(c.valveActuator[1].x, 300);
  EXPECT_EQ(c.valveActuator[1].kind, actuatorkind::LeftPilot);
  // 300 + 108, the offset of the right actuator on a 4/3 valve.
  EXPECT_EQ(c.valveActuator[2].x, 408);
  EXPECT_EQ(c.valveActuator[2].kind, actuatorkind::RightPilot);
}

// Creating and erasing valves over and over must not fill the actuator table:
// the erased valve's actuators go, and the other valves still find their own.
// A flow control is erased as a valve: its power lines and its two
// actuators go, and the valve behind it takes its place with its setting.
TEST_F(EraseTest, ErasingAFlowControlRemovesItsLinesAndItsActuators) {
  Circuit& c = ws.circuit;
  AddFlowControl(c, 100, 100);
  AddFlowControl(c, 300, 100);
  c.valve.Extra(2).settings.value = 7;
  AddCylinder(c, cylinderkind::DoubleActing, 200, 300);
  AddLine(c.powerLine, 10, End(pick::Valve, 1, 4), End(pick::Cylinder, 1, 1));
  AddLine(c.powerLine, 50, End(pick::Valve, 2, 4), End(pick::Cylinder, 1, 2));
  host.Click(100, 100).RightClick();
  EraseComponents(ws);
  ASSERT_EQ(c.valve.count, 1);
  EXPECT_EQ(c.valve[1].x, 300);
  EXPECT_EQ(c.valve.Extra(1).settings.value, 7);
  EXPECT_EQ(c.valveActuator.count, 2);
  EXPECT_EQ(c.valveActuator[c.valve[1].leftActuator].x, 300);
  EXPECT_EQ(Lines(c.powerLine), (std::vector<LineRow>{{50, pick::Valve, 1, pick::Cylinder, 1}}));
}

// Creating and erasing valves over and over must not fill the actuator table:
// the erased valve's actuators go, and the other valves still find their own.
TEST_F(EraseTest, CreatingAndErasingValvesKeepsTwoActuatorsPerValve) {
  Circuit& c = ws.circuit;
  // Types 0 to 4 have their right actuator 72 units from the valve, which the check below relies
  // on. Positions form a grid of ten columns, so the 43 values of i used here give 43 different
  // places: i = 12 lies at (190, 160).
  const auto place = [&](int i) {
    AddValve(c, static_cast<std::uint8_t>(i % 5), actuatorkind::PushButton, actuatorkind::Detent,
             50.0f + static_cast<float>(i % 10) * 70.0f,
             60.0f + static_cast<float>(i / 10) * 100.0f, 1);
  };
  // Starts with three valves in the fifth row, at y 460. The cycles use i = 0 to 39 and fill the
  // rows above, so no place is used twice.
  for (int i = 40; i < 43; ++i) place(i);
  for (int cycle = 0; cycle < 40; ++cycle) {
    SCOPED_TRACE(cycle);
    // A new valve needs two free actuator slots. The run creates 86 actuators in all, yet no more
    // than eight belong to valves at a time, so a table that keeps the erased ones would grow by
    // two in each cycle.
    ASSERT_LE(c.valveActuator.count + 2, c.valveActuator.capacity);
    place(cycle);
    // The second-oldest valve goes, so valves behind it are renumbered.
    host.Click(static_cast<int>(c.valve[2].x), static_cast<int>(c.valve[2].y)).RightClick();
    EraseItems(ws);

    ASSERT_EQ(c.valve.count, 3);
    ASSERT_EQ(c.valveActuator.count, 2 * c.valve.count);
    for (int i = 1; i <= c.valve.count; ++i) {
      const Valve& v = c.valve[i];
      // The range is asserted before the references are used as indices, so that a bad reference
      // ends the test instead of reading outside the table.
      ASSERT_TRUE(v.leftActuator >= 1 && v.leftActuator <= c.valveActuator.count);
      ASSERT_TRUE(v.rightActuator >= 1 && v.rightActuator <= c.valveActuator.count);
      const ValveActuator& left = c.valveActuator[v.leftActuator];
      const ValveActuator& right = c.valveActuator[v.rightActuator];
      EXPECT_EQ(left.x, v.x);
      // Comparing positions shows that the reference leads to the valve's own actuator and not
      // just to some valid record, since all the valves here have the same two kinds.
      EXPECT_EQ(right.x, v.x + 72);
      EXPECT_EQ(left.y, v.y);
      EXPECT_EQ(right.y, v.y);
      EXPECT_EQ(left.kind, actuatorkind::PushButton);
      EXPECT_EQ(right.kind, actuatorkind::Detent);
    }
  }
}

// An actuator that another valve names too (only a hand-made file does that)
// stays, so that valve is not left naming a missing record.
TEST_F(EraseTest, AnActuatorSharedWithAnotherValveStays) {
  Circuit& c = ws.circuit;
  AddValve(c, valvetype::FourTwo, actuatorkind::PushButton, actuatorkind::Detent, 100, 100, 1);
  AddValve(c, valvetype::FourTwo, actuatorkind::PushButton, actuatorkind::Detent, 300, 100, 1);
  c.valve[2].leftActuator = 2;  // shares the right actuator of valve 1
  // Called on the circuit directly, with kind and index, so no click or prompt is involved.
  EraseComponent(c, pick::Valve, 1);
  // Only the unshared actuator of the erased valve goes.
  ASSERT_EQ(c.valveActuator.count, 3);
  // Actuator 1 goes and the rest move down by one: the shared record 2 becomes 1, and the right
  // actuator of the remaining valve goes from 4 to 3. The old left actuator of that valve, which
  // no valve names now, stays as record 2.
  EXPECT_EQ(c.valve[1].leftActuator, 1);
  EXPECT_EQ(c.valve[1].rightActuator, 3);
  EXPECT_EQ(c.valveActuator[1].x, 172);
  EXPECT_EQ(c.valveActuator[3].x, 372);
}

// Every other kind: three records at x = 100, 250, 400. Erasing the middle one
// closes up its table and its line table; erasing the last one then only
// shortens the table. Nothing else changes.
struct KindCase {
  std::string name;
  std::uint8_t kind;
  int table;      // file index of its table
  int lineTable;  // file index of the lines that can end on it, or -1
  // Must place the record so that a click at (x, 100) picks it, as the test clicks there for each
  // kind.
  std::function<void(Circuit&, float x)> add;
  // Reads back the x that was given to add, for the record at the given index.
  std::function<float(const Circuit&, int)> x;
};

// A line has no single position to click, so its midpoint stands for it: AddStraightLine puts the
// vertices at 94 and 106 for x = 100, and this gives 100 again.
template <class LineTable>
float LineMidX(const LineTable& t, int i) {
  return (t[i].vertexX[1] + t[i].vertexX[2]) / 2;
}

TEST_F(EraseTest, ErasingEachOtherKindClosesUpItsTableAndRenumbersItsLineEnds) {
  const std::vector<KindCase> cases = {
      {"cylinder", pick::Cylinder, table::Cylinder, table::PowerLine,
       [](Circuit& c, float x) { AddCylinder(c, cylinderkind::DoubleActing, x, 100); },
       [](const Circuit& c, int i) { return c.cylinder[i].x; }},
      {"control element", pick::ControlElement, table::ControlElement, table::ControlLine,
       [](Circuit& c, float x) { AddControlElement(c, elementkind::PushButton, 1, x, 100); },
       [](const Circuit& c, int i) { return c.controlElement[i].x; }},
      {"memory", pick::Memory, table::Memory, table::ControlLine,
       [](Circuit& c, float x) { AddMemory(c, 1, x, 100); },
       [](const Circuit& c, int i) { return c.memory[i].x; }},
      {"timer", pick::ControlElement, table::ControlElement, table::ControlLine,
       [](Circuit& c, float x) { AddControlElement(c, elementkind::OnDelayTimer, 1, x, 100); },
       [](const Circuit& c, int i) { return c.controlElement[i].x; }},
      {"counter", pick::Memory, table::Memory, table::ControlLine,
       [](Circuit& c, float x) { AddCounter(c, x, 100); },
       [](const Circuit& c, int i) { return c.memory[i].x; }},
      {"sequencer", pick::Sequencer, table::Sequencer, table::ControlLine,
       [](Circuit& c, float x) { AddSequencer(c, 3, x, 100); },
       [](const Circuit& c, int i) { return c.sequencer[i].x; }},
      {"control source", pick::ControlSource, table::ControlSource, table::ControlLine,
       [](Circuit& c, float x) { AddControlSource(c, x, 100); },
       [](const Circuit& c, int i) { return c.controlSource[i].x; }},
      {"power junction", pick::PowerJunction, table::PowerJunction, table::PowerLine,
       [](Circuit& c, float x) { AddPowerJunction(c, x, 100); },
       [](const Circuit& c, int i) { return c.powerJunction[i].x; }},
      {"control junction", pick::ControlJunction, table::ControlJunction, table::ControlLine,
       [](Circuit& c, float x) { AddControlJunction(c, x, 100); },
       [](const Circuit& c, int i) { return c.controlJunction[i].x; }},
      {"text", pick::TextLabel, table::TextLabel, -1,
       [](Circuit& c, float x) { test::AddLabel(c, x, 100); },
       [](const Circuit& c, int i) { return c.textLabel[i].x; }},
      {"power line", pick::PowerLine, table::PowerLine, -1,
       [](Circuit& c, float x) { test::AddStraightLine(c.powerLine, x, 100); },
       [](const Circuit& c, int i) { return LineMidX(c.powerLine, i); }},
      {"control line", pick::ControlLine, table::ControlLine, -1,
       [](Circuit& c, float x) { test::AddStraightLine(c.controlLine, x, 100); },
       [](const Circuit& c, int i) { return LineMidX(c.controlLine, i); }},
  };
  for (const KindCase& k : cases) {
    SCOPED_TRACE(k.name);
    Circuit& c = ws.circuit;
    ResetCircuit(c);
    for (float x : {100.0f, 250.0f, 400.0f}) k.add(c, x);
    // A bystander in every table the erase must leave alone.
    AddValve(c, valvetype::FourTwo, actuatorkind::PushButton, actuatorkind::Detent, 600, 300, 1);
    AddLine(c.powerLine, 600, End(pick::Valve, 1, 1), End(pick::Valve, 1, 3));
    AddLine(c.controlLine, 640, End(pick::Valve, 1, -1), End(pick::Valve, 1, 0));
    auto addAttached = [&](float x0, std::int16_t from, std::int16_t to) {
      if (k.lineTable == table::PowerLine)
        AddLine(c.powerLine, x0, End(k.kind, from, 1), End(k.kind, to, 2));
      if (k.lineTable == table::ControlLine)
        AddLine(c.controlLine, x0, End(k.kind, from, 1), End(k.kind, to, 2));
    };
    addAttached(10, 1, 3);
    addAttached(50, 3, 2);
    const auto before = CircuitCounts(c);
    const auto lines = [&] {
      return k.lineTable == table::PowerLine ? Lines(c.powerLine) : Lines(c.controlLine);
    };

    host.Click(250, 100).RightClick();
    EraseComponents(ws);
    auto expected = before;
    --expected[k.table];
    if (k.lineTable >= 0) --expected[k.lineTable];
    EXPECT_EQ(CircuitCounts(c), expected);
    EXPECT_EQ(k.x(c, 1), 100);
    EXPECT_EQ(k.x(c, 2), 400);
    if (k.lineTable >= 0) {
      const std::vector<LineRow> kept = {k.lineTable == table::PowerLine
                                             ? LineRow{600, pick::Valve, 1, pick::Valve, 1}
                                             : LineRow{640, pick::Valve, 1, pick::Valve, 1},
                                         {10, k.kind, 1, k.kind, 2}};
      EXPECT_EQ(lines(), kept);
    }

    host.Click(400, 100).RightClick();
    EraseComponents(ws);
    --expected[k.table];
    if (k.lineTable >= 0) --expected[k.lineTable];
    EXPECT_EQ(CircuitCounts(c), expected);
    EXPECT_EQ(k.x(c, 1), 100);
    EXPECT_EQ(c.valve[1].x, 600);
  }
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

// Erasing a record moves the names (and a control element's settings) of the
// records behind it down with them, as their line ends are renumbered, and
// leaves no name in the slot set free; a valve's actuators take theirs along.
TEST(EraseNames, NamesMoveDownWithTheirRecords) {
  struct Case {
    const char* what;
    std::uint8_t kind;
    int table;
    void (*add)(Circuit&, float x);
  };
  const Case cases[] = {
      {"cylinder", pick::Cylinder, table::Cylinder,
       [](Circuit& c, float x) { AddCylinder(c, cylinderkind::DoubleActing, x, 100); }},
      {"control element", pick::ControlElement, table::ControlElement,
       [](Circuit& c, float x) { AddControlElement(c, elementkind::PushButton, 1, x, 100); }},
      {"power source", pick::PowerSource, table::PowerSource,
       [](Circuit& c, float x) { AddPowerSource(c, x, 100); }},
      {"control source", pick::ControlSource, table::ControlSource,
       [](Circuit& c, float x) { AddControlSource(c, x, 100); }},
      {"power junction", pick::PowerJunction, table::PowerJunction,
       [](Circuit& c, float x) { AddPowerJunction(c, x, 100); }},
      {"control junction", pick::ControlJunction, table::ControlJunction,
       [](Circuit& c, float x) { AddControlJunction(c, x, 100); }},
      {"memory", pick::Memory, table::Memory, [](Circuit& c, float x) { AddMemory(c, 1, x, 100); }},
      {"sequencer", pick::Sequencer, table::Sequencer,
       [](Circuit& c, float x) { AddSequencer(c, 3, x, 100); }},
  };
  auto c = std::make_unique<Circuit>();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetCircuit(*c);
    for (float x : {100.0f, 250.0f, 400.0f}) k.add(*c, x);
    for (const auto& [i, name] : {std::pair{1, "A"}, {2, "B"}, {3, "C"}})
      ASSERT_EQ(SetPartName(*c, k.table, i, name), std::nullopt);
    c->controlElement.Extra(3).settings.value = 7;
    EraseComponent(*c, k.kind, 2);
    EXPECT_EQ(PartNameOf(*c, k.table, 1), "A");
    EXPECT_EQ(PartNameOf(*c, k.table, 2), "C");
    EXPECT_EQ(PartNameOf(*c, k.table, 3), "");
    // The slot set free is empty: a record appended there has no name.
    k.add(*c, 500);
    EXPECT_EQ(PartNameOf(*c, k.table, 3), "");
    if (k.table == table::ControlElement) {
      EXPECT_EQ(c->controlElement.Extra(2).settings.value, 7);
      EXPECT_EQ(c->controlElement.Extra(3).settings.value, 0);
    }
  }

  ResetCircuit(*c);
  for (float x : {100.0f, 250.0f, 400.0f})
    AddValve(*c, valvetype::FourTwo, actuatorkind::PushButton, actuatorkind::Detent, x, 100, 1);
  for (int v = 1; v <= 3; ++v) {
    const std::string n = std::to_string(v);
    SetPartName(*c, table::Valve, v, "V" + n);
    SetPartName(*c, table::ValveActuator, c->valve[v].leftActuator, "G" + n);
    SetPartName(*c, table::ValveActuator, c->valve[v].rightActuator, "D" + n);
  }
  EraseComponent(*c, pick::Valve, 2);
  EXPECT_EQ(PartNameOf(*c, table::Valve, 1), "V1");
  EXPECT_EQ(PartNameOf(*c, table::Valve, 2), "V3");
  EXPECT_EQ(PartNameOf(*c, table::Valve, 3), "");
  EXPECT_EQ(PartNameOf(*c, table::ValveActuator, c->valve[2].leftActuator), "G3");
  EXPECT_EQ(PartNameOf(*c, table::ValveActuator, c->valve[2].rightActuator), "D3");
  std::vector<std::string_view> actuators;
  for (int a = 1; a <= 4; ++a) actuators.push_back(PartNameOf(*c, table::ValveActuator, a));
  EXPECT_EQ(actuators, (std::vector<std::string_view>{"G1", "D1", "G3", "D3"}));
  EXPECT_EQ(c->valveActuator.count, 4);
  EXPECT_EQ(c->valveActuator.Extra(5).name.chars[0], 0);
  EXPECT_EQ(c->valveActuator.Extra(6).name.chars[0], 0);
}

}  // namespace
}  // namespace vorn
