#include "support/circuit_fixtures.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <type_traits>

#include "model/constructors.h"
#include "model/table_info.h"

namespace vorn::test {

// Must stay in step with WorkedExampleBytes: a changed coordinate, size or text here needs the
// matching bytes changed there. The label is reset before it is filled, so the characters after
// "abc" hold their defaults.
void BuildWorkedExample(Circuit& c) {
  ResetCircuit(c);
  AddPowerSource(c, 640, 460);
  AddPowerJunction(c, 680, 460);
  TextLabel& t = c.textLabel.Append();
  t = TextLabel{};
  t.x = 300;
  t.y = 200;
  t.size = 1;
  t.length = 3;
  std::memcpy(t.chars, "abc", 3);
}

std::vector<std::uint8_t> WorkedExampleBytes() {
  // clang-format off
  const std::uint8_t head[] = {
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0,    // cylinders, valves, actuators, power and control lines
      1, 0,                            // one power supply
      0, 0, 0, 0,                      // control elements, control supplies
      1, 0,                            // one power junction
      0, 0, 0, 0, 0, 0,                // control junctions, memories, sequencers
      1, 0,                            // one text
      0, 0, 0, 0,                      // spare words
      0, 0, 0x20, 0x44, 0, 0, 0xE6, 0x43,              // supply (640, 460)
      0, 0, 0x2A, 0x44, 0, 0, 0xE6, 0x43, 0, 0, 0, 0,  // junction (680, 460), state 0
      0, 0, 0x96, 0x43, 0, 0, 0x48, 0x43,              // text (300, 200)
      1, 0, 0, 0, 3, 'a', 'b', 'c',                    // size 1, length 3
  };
  // clang-format on
  // Then 13 unused character bytes and 3 padding bytes.
  std::vector<std::uint8_t> b(82, 0);
  // The head is 66 bytes: 30 of counts and spares, 8 for the supply, 12 for the junction and 16
  // for the start of the text. The zero fill supplies the other 16, which makes 82. Floats are
  // little-endian: 0, 0, 0x20, 0x44 reads as 0x44200000, which is 640.
  std::copy(std::begin(head), std::end(head), b.begin());
  return b;
}

void AddFedCylinder(Circuit& c) {
  AddCylinder(c, cylinderkind::SpringReturn, 300, 60);
  AddPowerSource(c, 10, 500);
  CircuitLine& feed = c.powerLine.Append();
  feed = CircuitLine{};
  feed.vertexCount = 2;
  feed.vertexX[1] = 10, feed.vertexY[1] = 500;
  // Read back from the cylinder just added, so the line ends exactly on port 1 wherever the
  // constructor places it.
  feed.vertexX[2] = c.cylinder[c.cylinder.count].pointX[1];
  feed.vertexY[2] = c.cylinder[c.cylinder.count].pointY[1];
  feed.ends[1] = MakeLineEnd(pick::PowerSource, c.powerSource.count);
  feed.ends[2] = MakeLineEnd(pick::Cylinder, c.cylinder.count, 1);
}

namespace {

// Sets the attachment only; the vertices stay where NewLine put them, not at the component's
// point.
void Attach(CircuitLine& line, int end, std::uint8_t kind, std::int16_t index, std::int16_t point) {
  line.ends[end] = LineEnd{kind, 0, index, point};
}

template <class LineTable>
CircuitLine& NewLine(LineTable& table, float x, float y) {
  // Gives the line a horizontal run of 40 units and leaves the ends to the caller. Returning the
  // slot lets one statement create a line and attach its first end; the second end is then reached
  // by index.
  CircuitLine& l = table.Append();
  l.vertexCount = 2;
  l.vertexX[1] = x;
  l.vertexY[1] = y;
  l.vertexX[2] = x + 40;
  l.vertexY[2] = y;
  l.x = x;
  l.y = y;
  return l;
}

}  // namespace

// The lines name their components by literal index, so the order of the constructor calls matters:
// valve 1 is the 5/2 with two pilots, valve 2 the 4/3. Swapping them would silently change what
// the lines attach to.
void BuildFullSample(Circuit& c) {
  ResetCircuit(c);
  AddCylinder(c, cylinderkind::SpringReturn, 10, 30);
  AddCylinder(c, cylinderkind::DoubleActing, 200, 30);
  AddValve(c, valvetype::FiveTwo, actuatorkind::LeftPilot, actuatorkind::RightPilot, 100, 200, 1);
  AddValve(c, valvetype::FourThree, actuatorkind::PushButton, actuatorkind::Detent, 300, 200, 2);
  AddPowerSource(c, 640, 460);
  AddControlSource(c, 600, 500);
  AddControlElement(c, elementkind::RollerSwitch, 1, 120, 450);
  AddControlElement(c, elementkind::AndCell, 1, 220, 450);
  AddPowerJunction(c, 680, 460);
  AddControlJunction(c, 700, 500);
  AddMemory(c, 1, 400, 400);
  AddSequencer(c, 3, 20, 330);
  c.sequencer[1].currentStep = 3;

  Attach(NewLine(c.powerLine, 10, 10), 1, pick::Cylinder, 1, 1);
  Attach(c.powerLine[1], 2, pick::Valve, 1, 5);
  Attach(NewLine(c.powerLine, 20, 20), 1, pick::Cylinder, 2, 2);
  Attach(c.powerLine[2], 2, pick::Valve, 2, 1);
  Attach(NewLine(c.powerLine, 30, 30), 1, pick::PowerSource, 1, 0);
  Attach(c.powerLine[3], 2, pick::PowerJunction, 1, 0);
  NewLine(c.powerLine, 40, 40);  // both ends free

  Attach(NewLine(c.controlLine, 10, 50), 1, pick::ControlSource, 1, 0);
  Attach(c.controlLine[1], 2, pick::ControlElement, 1, 1);
  Attach(NewLine(c.controlLine, 20, 60), 1, pick::ControlElement, 2, 3);
  Attach(c.controlLine[2], 2, pick::Valve, 1, -1);
  Attach(NewLine(c.controlLine, 30, 70), 1, pick::ControlJunction, 1, 0);
  Attach(c.controlLine[3], 2, pick::Memory, 1, 1);
  Attach(NewLine(c.controlLine, 40, 80), 1, pick::Memory, 1, 4);
  Attach(c.controlLine[4], 2, pick::Sequencer, 1, 1);
  Attach(NewLine(c.controlLine, 50, 90), 1, pick::Sequencer, 1, 22);
  Attach(c.controlLine[5], 2, pick::Valve, 2, 0);

  TextLabel& t = c.textLabel.Append();
  t.x = 50;
  t.y = 60;
  t.size = 2;
  t.length = 16;
  // Fills all 16 characters, so no terminator is stored and the length field alone marks the end.
  // The accented letter is the single byte 0xE8; the escape stops there because the next letter,
  // r, is not a hex digit.
  std::memcpy(t.chars, "seize caract\xE8res", 16);
}

namespace {

template <class T>
bool SameTable(const T& a, const T& b) {
  if constexpr (T::hasExtras)
    if (std::memcmp(a.extra.data(), b.extra.data(), sizeof(a.extra)) != 0) return false;
  return a.count == b.count && std::memcmp(a.slot.data(), b.slot.data(), sizeof(a.slot)) == 0;
}

}  // namespace

bool SameCircuit(const Circuit& a, const Circuit& b) {
  return SameTable(a.cylinder, b.cylinder) && SameTable(a.valve, b.valve) &&
         SameTable(a.valveActuator, b.valveActuator) && SameTable(a.powerLine, b.powerLine) &&
         SameTable(a.controlLine, b.controlLine) && SameTable(a.powerSource, b.powerSource) &&
         SameTable(a.controlElement, b.controlElement) &&
         SameTable(a.controlSource, b.controlSource) &&
         SameTable(a.powerJunction, b.powerJunction) &&
         SameTable(a.controlJunction, b.controlJunction) && SameTable(a.memory, b.memory) &&
         SameTable(a.sequencer, b.sequencer) && SameTable(a.textLabel, b.textLabel) &&
         std::memcmp(&a.pickFloor, &b.pickFloor, sizeof(PickFloors)) == 0 &&
         SameChart(a.grafcet, b.grafcet);
}

std::optional<LinePoint> PositionOfEnd(const Circuit& c, const LineEnd& e) {
  // The point is checked against the range of its kind before any record is touched, since it
  // later serves as an array index.
  const std::optional<PointRange> points = AttachablePoints(e.kind);
  if (!points || e.point < points->first || e.point > points->last) return std::nullopt;
  std::optional<LinePoint> at;
  VisitTable(c, e.kind, [&](const auto& table) {
    // Index 0 names no record. The capacity also bounds the index, so a damaged count larger than
    // the table cannot lead to a read past its slots.
    if (e.index < 1 || e.index > std::min<int>(table.count, table.capacity)) return;
    const auto& r = table[e.index];
    // Decided at compile time for each table, because records without point arrays have no pointX
    // to compile against; for those, the record's own position is the attachment point.
    if constexpr (HasPointArrays<std::remove_cvref_t<decltype(r)>>)
      at = LinePoint{r.pointX[e.point], r.pointY[e.point]};
    else
      at = LinePoint{r.x, r.y};
  });
  return at;
}

}  // namespace vorn::test
