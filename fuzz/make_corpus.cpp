// Writes the seed files of the circuit-file fuzzer: small circuits made with
// the constructors, with lines attached the way the line tools attach them,
// so that the fuzzer starts from files that load and from every kind of
// record, up to every table at its limit; files with an extension block
// (names, a later version's sections, one to understand); and a JSON form.
// Usage: make_fuzz_corpus FOLDER
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "full_circuit.h"
#include "json/circuit_json.h"
#include "model/circuit_file.h"
#include "model/constructors.h"
#include "model/part_names.h"
#include "model/table_info.h"

namespace {

using namespace vorn;

struct EndPosition {
  float x, y;
};

// Where a line end sits: the point it names on its record.
std::optional<EndPosition> PositionOfEnd(const Circuit& c, const LineEnd& e) {
  const std::optional<PointRange> points = AttachablePoints(e.kind);
  if (!points || e.point < points->first || e.point > points->last) return std::nullopt;
  std::optional<EndPosition> at;
  VisitTable(c, e.kind, [&](const auto& table) {
    if (e.index < 1 || e.index > std::min<int>(table.count, table.capacity)) return;
    const auto& r = table[e.index];
    if constexpr (HasPointArrays<std::remove_cvref_t<decltype(r)>>)
      at = EndPosition{r.pointX[e.point], r.pointY[e.point]};
    else
      at = EndPosition{r.x, r.y};
  });
  return at;
}

// A line from a to b with a corner, as the line tool draws them.
template <class LineTable>
void Connect(Circuit& c, LineTable& lines, LineEnd a, LineEnd b) {
  CircuitLine& l = lines.Append();
  // The ends made here always name a point.
  const auto [ax, ay] = PositionOfEnd(c, a).value_or(EndPosition{0, 0});
  const auto [bx, by] = PositionOfEnd(c, b).value_or(EndPosition{0, 0});
  // Three vertices make two legs, first vertical at a's x, then horizontal at b's y: from (340,
  // 300) to (300, 200) the corner falls on (340, 200). Ends in one column or row still get three
  // vertices, one leg then having no length.
  l.vertexCount = 3;
  l.vertexX[1] = ax, l.vertexY[1] = ay;
  l.vertexX[2] = ax, l.vertexY[2] = by;
  l.vertexX[3] = bx, l.vertexY[3] = by;
  // The line's own x and y are a copy of vertex 1.
  l.x = ax, l.y = ay;
  l.state = 0;
  l.ends[1] = a;
  l.ends[2] = b;
}

// No terminating zero is copied; length says where the text ends. It is one byte wide, so text
// must stay within 255 bytes and within the room of chars.
void AddText(Circuit& c, float x, float y, int size, const char* text) {
  TextLabel& t = c.textLabel.Append();
  t.x = x, t.y = y, t.size = size;
  t.length = static_cast<std::uint8_t>(std::strlen(text));
  std::memcpy(t.chars, text, t.length);
}

// Components are added before the lines, because Connect reads the positions of their points. The
// second argument of MakeLineEnd is a component's number within its own table, counted from 1 in
// the order of the Add calls.
void SingleActing(Circuit& c) {
  AddCylinder(c, cylinderkind::SpringReturn, 300, 60);
  AddValve(c, valvetype::ThreeTwo, actuatorkind::PushButton, actuatorkind::Spring, 300, 200, 1);
  AddPowerSource(c, 340, 300);
  Connect(c, c.powerLine, MakeLineEnd(pick::PowerSource, 1), MakeLineEnd(pick::Valve, 1, 1));
  Connect(c, c.powerLine, MakeLineEnd(pick::Valve, 1, 3), MakeLineEnd(pick::Cylinder, 1, 1));
}

void DoubleActing(Circuit& c) {
  AddCylinder(c, cylinderkind::DoubleActing, 200, 40);
  AddValve(c, valvetype::FiveTwo, actuatorkind::LeftPilot, actuatorkind::RightPilot, 220, 200, 1);
  AddPowerSource(c, 270, 300);
  AddControlSource(c, 60, 420);
  AddControlElement(c, elementkind::PushButton, 1, 100, 350);
  AddControlElement(c, elementkind::RollerSwitch, 1, 400, 90);  // at the rod's end
  Connect(c, c.powerLine, MakeLineEnd(pick::PowerSource, 1), MakeLineEnd(pick::Valve, 1, 1));
  Connect(c, c.powerLine, MakeLineEnd(pick::Valve, 1, 4), MakeLineEnd(pick::Cylinder, 1, 1));
  Connect(c, c.powerLine, MakeLineEnd(pick::Valve, 1, 3), MakeLineEnd(pick::Cylinder, 1, 2));
  // Control lines reach the valve at ends -1 and 0, whereas the power lines use its positive point
  // numbers. Both control elements are fed at point 2 and lead on from point 3.
  Connect(c, c.controlLine, MakeLineEnd(pick::ControlSource, 1),
          MakeLineEnd(pick::ControlElement, 1, 2));
  Connect(c, c.controlLine, MakeLineEnd(pick::ControlElement, 1, 3),
          MakeLineEnd(pick::Valve, 1, -1));
  Connect(c, c.controlLine, MakeLineEnd(pick::ControlSource, 1),
          MakeLineEnd(pick::ControlElement, 2, 2));
  Connect(c, c.controlLine, MakeLineEnd(pick::ControlElement, 2, 3),
          MakeLineEnd(pick::Valve, 1, 0));
}

// Elements are numbered in the order added: 1 the latching switch, 2 the button, 3 the and cell, 4
// the or cell, 5 the inhibit cell. The signal runs from 1 and 2 into 3, then through 4, 5 and the
// memory to the sequencer. Reordering the AddControlElement calls would rewire the circuit.
void Logic(Circuit& c) {
  AddControlSource(c, 40, 500);
  AddControlJunction(c, 80, 500);
  AddControlElement(c, elementkind::LatchingSwitch, 2, 100, 400);  // on
  AddControlElement(c, elementkind::PushButton, 1, 160, 400);
  AddControlElement(c, elementkind::AndCell, 1, 240, 380);
  AddControlElement(c, elementkind::OrCell, 1, 240, 440);
  AddControlElement(c, elementkind::InhibitCell, 1, 320, 400);
  AddMemory(c, 1, 420, 400);
  AddSequencer(c, 3, 300, 200);
  c.sequencer[1].currentStep = 1;
  Connect(c, c.controlLine, MakeLineEnd(pick::ControlSource, 1),
          MakeLineEnd(pick::ControlJunction, 1));
  Connect(c, c.controlLine, MakeLineEnd(pick::ControlJunction, 1),
          MakeLineEnd(pick::ControlElement, 1, 2));
  Connect(c, c.controlLine, MakeLineEnd(pick::ControlJunction, 1),
          MakeLineEnd(pick::ControlElement, 2, 2));
  Connect(c, c.controlLine, MakeLineEnd(pick::ControlElement, 1, 3),
          MakeLineEnd(pick::ControlElement, 3, 1));
  Connect(c, c.controlLine, MakeLineEnd(pick::ControlElement, 2, 3),
          MakeLineEnd(pick::ControlElement, 3, 2));
  Connect(c, c.controlLine, MakeLineEnd(pick::ControlElement, 3, 3),
          MakeLineEnd(pick::ControlElement, 4, 1));
  Connect(c, c.controlLine, MakeLineEnd(pick::ControlElement, 4, 3),
          MakeLineEnd(pick::ControlElement, 5, 1));
  Connect(c, c.controlLine, MakeLineEnd(pick::ControlElement, 5, 3),
          MakeLineEnd(pick::Memory, 1, 1));
  Connect(c, c.controlLine, MakeLineEnd(pick::ControlJunction, 1), MakeLineEnd(pick::Memory, 1, 4));
  Connect(c, c.controlLine, MakeLineEnd(pick::Memory, 1, 3), MakeLineEnd(pick::Sequencer, 1, 1));
  Connect(c, c.controlLine, MakeLineEnd(pick::ControlJunction, 1),
          MakeLineEnd(pick::Sequencer, 1, 20));
  // Both ends of this line lie on the same sequencer, from point 22 back to point 18.
  Connect(c, c.controlLine, MakeLineEnd(pick::Sequencer, 1, 22),
          MakeLineEnd(pick::Sequencer, 1, 18));
  AddText(c, 40, 60, 1, "logique");
  // Each accented letter is one Windows-1252 byte, so the length is 14. A hex escape takes in
  // every hex digit behind it; here the q and the space end it.
  AddText(c, 40, 120, 2, "s\xE9quenceur \xE0 3");
}

// Valve 3 gets no line, so the circuit also holds an unconnected component; the clicks file made
// from this circuit switches it.
void ThreePosition(Circuit& c) {
  AddCylinder(c, cylinderkind::SpringExtend, 100, 40);
  AddCylinder(c, cylinderkind::DoubleActing, 400, 40);
  AddValve(c, valvetype::FourThree, actuatorkind::LeftPilot, actuatorkind::RightPilot, 80, 220, 1);
  AddValve(c, valvetype::FiveThree, actuatorkind::LeftPilot, actuatorkind::RightPilot, 380, 220, 3);
  AddValve(c, valvetype::TwoTwoOpen, actuatorkind::PushButton, actuatorkind::Detent, 600, 220, 2);
  AddPowerSource(c, 300, 400);
  AddPowerJunction(c, 300, 340);
  AddControlSource(c, 40, 480);
  Connect(c, c.powerLine, MakeLineEnd(pick::PowerSource, 1), MakeLineEnd(pick::PowerJunction, 1));
  Connect(c, c.powerLine, MakeLineEnd(pick::PowerJunction, 1), MakeLineEnd(pick::Valve, 1, 1));
  Connect(c, c.powerLine, MakeLineEnd(pick::PowerJunction, 1), MakeLineEnd(pick::Valve, 2, 1));
  Connect(c, c.powerLine, MakeLineEnd(pick::Valve, 1, 4), MakeLineEnd(pick::Cylinder, 1, 2));
  Connect(c, c.powerLine, MakeLineEnd(pick::Valve, 2, 4), MakeLineEnd(pick::Cylinder, 2, 1));
  Connect(c, c.powerLine, MakeLineEnd(pick::Valve, 2, 3), MakeLineEnd(pick::Cylinder, 2, 2));
  Connect(c, c.controlLine, MakeLineEnd(pick::ControlSource, 1), MakeLineEnd(pick::Valve, 2, 0));
}

// The double-acting circuit with a name on a part of each kind it has.
void NamedDoubleActing(Circuit& c) {
  DoubleActing(c);
  SetPartName(c, table::Cylinder, 1, "1A");
  SetPartName(c, table::Valve, 1, "1V1");
  SetPartName(c, table::ValveActuator, 1, "14M1");
  SetPartName(c, table::PowerSource, 1, "P");
  SetPartName(c, table::ControlSource, 1, "24 V");
  SetPartName(c, table::ControlElement, 1, "Marche");
  SetPartName(c, table::ControlElement, 2, "a1");
}

// The file of the circuit `build` makes, with the sections `kept`, followed by
// `clicks`: the fuzzer reads bytes behind the records or the block as run-mode
// clicks (clock 0, element 3k + 1, valve 3k + 2). As JSON when `json`.
bool Write(const std::string& folder, const char* name, void (*build)(Circuit&),
           std::vector<std::uint8_t> clicks = {}, const KeptSections& kept = {},
           bool json = false) {
  auto c = std::make_unique<Circuit>();
  ResetCircuit(*c);
  if (build) build(*c);
  FileLeftovers leftovers;
  leftovers.trailing = std::move(clicks);
  std::vector<std::uint8_t> bytes = SerializeCircuit(*c, kept, &leftovers);
  if (json) {
    std::string text;
    if (CircuitFileToJson(bytes, text)) return false;
    bytes.assign(text.begin(), text.end());
  }
  const std::string path = folder + "/" + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  const bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (f && std::fclose(f) != 0) return false;
  if (!ok) std::fprintf(stderr, "%s: cannot write\n", path.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_fuzz_corpus FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  bool ok = Write(folder, "empty.vrn", nullptr);
  ok = Write(folder, "single_acting.vrn", SingleActing) && ok;
  ok = Write(folder, "double_acting.vrn", DoubleActing) && ok;
  ok = Write(folder, "logic.vrn", Logic) && ok;
  ok = Write(folder, "three_position.vrn", ThreePosition) && ok;
  // Press the button, step twice, release it, step; switch the 2/2 valve, step.
  ok = Write(folder, "double_acting_clicks.vrn", DoubleActing, {1, 0, 0, 1, 0}) && ok;
  ok = Write(folder, "three_position_clicks.vrn", ThreePosition, {8, 0, 0}) && ok;
  // Every table as full as a user can make it: the benchmarks' circuit.
  ok = Write(folder, "full.vrn", bench::BuildFullCircuit) && ok;
  // The extension block: names, with a later version's sections around them,
  // one of which this version must understand (the file is refused), and the
  // named circuit's JSON form.
  ok = Write(folder, "named.vrn", NamedDoubleActing, {1, 0, 0}) && ok;
  const ExtensionSection note{{'A', 'B', 'C', 'D'}, false, 3, {'n', 'o', 't', 'e'}};
  const ExtensionSection later{{'Z', 'Z', 'Z', 'Z'}, false, 4, {0, 1, 2, 3, 4, 5, 6, 7}};
  ok = Write(folder, "named_kept.vrn", NamedDoubleActing, {}, {note, later}) && ok;
  ok = Write(folder, "kept_only.vrn", SingleActing, {0}, {note}) && ok;
  const ExtensionSection newer{{'T', 'I', 'M', 'R'}, true, 3, {1, 0}};
  ok = Write(folder, "must_understand.vrn", SingleActing, {}, {note, newer}) && ok;
  ok = Write(folder, "named.json", NamedDoubleActing, {}, {note}, true) && ok;
  return ok ? 0 : 1;
}
