#include "support/random_circuit.h"

#include <algorithm>
#include <utility>

#include "edit/line_points.h"
#include "model/constructors.h"
#include "model/cp1252.h"
#include "model/part_names.h"
#include "model/part_settings.h"
#include "model/table_info.h"

namespace vorn::test {

namespace {

// Both bounds are included, and lo must not exceed hi.
int Uniform(std::mt19937& rng, int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(rng);
}

// Origins over the visible drawing and a little beyond, in whole and half units.
float Coordinate(std::mt19937& rng, int lo, int hi) {
  // Drawing over doubled bounds and halving gives the half units: 0 to 760 draws 0 to 1520, and
  // 1519 becomes 759.5.
  return static_cast<float>(Uniform(rng, 2 * lo, 2 * hi)) / 2;
}

// The list must not be empty. An entry listed twice is twice as likely, and the result refers into
// the list, so it must not outlive it.
template <class T>
const T& Pick(std::mt19937& rng, const std::vector<T>& v) {
  return v[static_cast<std::size_t>(Uniform(rng, 0, static_cast<int>(v.size()) - 1))];
}

// A place where a line may end: the reference stored in the line, with the coordinates its end
// vertex must take.
struct Attach {
  LineEnd end;
  float x, y;
};

// Adds points first to last, both included. The range may start below zero, as it does for a
// valve's points -1 and 0.
template <class Rec>
void AddPoints(std::vector<Attach>& out, const Rec& r, std::uint8_t kind, int index, int first,
               int last) {
  for (int p = first; p <= last; ++p)
    out.push_back({MakeLineEnd(kind, index, p), r.pointX[p], r.pointY[p]});
}

// For records with a single attachment, their origin, which is numbered as point 0. Records count
// from 1.
template <class Table>
void AddOrigins(std::vector<Attach>& out, const Table& t, std::uint8_t kind) {
  for (int i = 1; i <= t.count; ++i) out.push_back({MakeLineEnd(kind, i, 0), t[i].x, t[i].y});
}

std::vector<Attach> PowerPoints(const Circuit& c) {
  std::vector<Attach> out;
  AddOrigins(out, c.powerSource, pick::PowerSource);
  AddOrigins(out, c.powerJunction, pick::PowerJunction);
  for (int i = 1; i <= c.cylinder.count; ++i)
    AddPoints(out, c.cylinder[i], pick::Cylinder, i, 1, 2);
  // Ports are tried one at a time because the valve type decides which of the five exist, and the
  // offered ones need not be consecutive.
  for (int i = 1; i <= c.valve.count; ++i)
    for (int port = 1; port <= 5; ++port)
      if (ValvePortOffered(c.valve[i].valveType, port))
        AddPoints(out, c.valve[i], pick::Valve, i, port, port);
  return out;
}

std::vector<Attach> ControlPoints(const Circuit& c) {
  std::vector<Attach> out;
  AddOrigins(out, c.controlSource, pick::ControlSource);
  AddOrigins(out, c.controlJunction, pick::ControlJunction);
  for (int i = 1; i <= c.valve.count; ++i) AddPoints(out, c.valve[i], pick::Valve, i, -1, 0);
  for (int i = 1; i <= c.controlElement.count; ++i)
    AddPoints(out, c.controlElement[i], pick::ControlElement, i, 1, 3);
  for (int i = 1; i <= c.memory.count; ++i) AddPoints(out, c.memory[i], pick::Memory, i, 1, 4);
  for (int i = 1; i <= c.sequencer.count; ++i) {
    const Sequencer& s = c.sequencer[i];
    // The first two groups grow with the step count and start at fixed numbers, the third is
    // constant: four steps give points 1 to 4, 9 to 12 and 17 to 22.
    AddPoints(out, s, pick::Sequencer, i, 1, s.stepCount);
    AddPoints(out, s, pick::Sequencer, i, 9, 8 + s.stepCount);
    AddPoints(out, s, pick::Sequencer, i, 17, 22);
  }
  return out;
}

// A polyline of orthogonal segments from a to b, with an end left open now and then.
template <class LineTable>
void AddLine(std::mt19937& rng, LineTable& lines, Attach a, Attach b) {
  CircuitLine& l = lines.Append();
  l = CircuitLine{};
  const int n = Uniform(rng, 2, MaxVertices);
  float x = a.x, y = a.y;
  for (int k = 1; k <= n; ++k) {
    // The first vertex stays on a and the last is set to b. Between them even vertices change x
    // and odd ones y, so with n = 5 vertex 2 moves across, 3 down or up, 4 across. The final
    // segment may slant, since it goes straight to b.
    if (k == n) {
      x = b.x, y = b.y;
    } else if (k > 1) {
      (k % 2 ? y : x) = Coordinate(rng, -20, 700);
    }
    l.vertexX[k] = x;
    l.vertexY[k] = y;
  }
  l.vertexCount = static_cast<std::int16_t>(n);
  l.x = a.x;
  l.y = a.y;
  l.state = static_cast<std::uint8_t>(Uniform(rng, 0, 3));
  // Each end is left open on a draw of 0, one time in ten; its vertex still lies on the chosen
  // point.
  l.ends[1] = Uniform(rng, 0, 9) ? a.end : MakeLineEnd(pick::None, 0, 0);
  l.ends[2] = Uniform(rng, 0, 9) ? b.end : MakeLineEnd(pick::None, 0, 0);
}

void AddComponents(std::mt19937& rng, Circuit& c) {
  auto x = [&] { return Coordinate(rng, 0, 760); };
  auto y = [&] { return Coordinate(rng, 0, 520); };
  for (int n = Uniform(rng, 0, 6); n > 0 && c.cylinder.count < limit::Cylinders; --n) {
    // Repeated kinds set the odds: two in six spring return, one in six spring extend, three in
    // six double-acting.
    AddCylinder(
        c,
        Pick(rng,
             std::vector<std::uint8_t>{cylinderkind::SpringReturn, cylinderkind::SpringReturn,
                                       cylinderkind::SpringExtend, cylinderkind::DoubleActing,
                                       cylinderkind::DoubleActing, cylinderkind::DoubleActing}),
        x(), y());
    // The record just added is the last one, at index count.
    c.cylinder[c.cylinder.count].position = static_cast<std::int16_t>(Uniform(rng, 2, 9));
  }
  using Actuators = std::pair<std::uint8_t, std::uint8_t>;
  using namespace actuatorkind;
  const std::vector<Actuators> twoPosition{
      {PushButton, Detent}, {LeftPilot, RightPilot}, {LeftPilot, Spring}, {PushButton, Spring}};
  for (int n = Uniform(rng, 0, 6); n > 0 && c.valve.count <= limit::ValvesAtMost; --n) {
    const auto type =
        static_cast<std::uint8_t>(Uniform(rng, valvetype::ThreeTwo, valvetype::FiveThree));
    const bool three = IsThreePositionValve(type);
    // A three-position valve gets a pilot on both sides and may start in position 3; the others
    // take a listed pair and start in 1 or 2.
    const Actuators a = three ? Actuators{LeftPilot, RightPilot} : Pick(rng, twoPosition);
    const auto position = static_cast<std::uint8_t>(Uniform(rng, 1, three ? 3 : 2));
    AddValve(c, type, a.first, a.second, x(), y(), position);
  }
  for (int n = Uniform(rng, 0, 10); n > 0 && c.controlElement.count < limit::ControlElements; --n)
    AddControlElement(
        c,
        Pick(rng, std::vector<std::uint8_t>{elementkind::PushButton, elementkind::RollerSwitch,
                                            elementkind::RollerSwitch, elementkind::LatchingSwitch,
                                            elementkind::AndCell, elementkind::OrCell,
                                            elementkind::InhibitCell}),
        static_cast<std::uint8_t>(Uniform(rng, 1, 2)), x(), y());
  for (int n = Uniform(rng, 0, 3); n > 0 && c.memory.count < limit::Memories; --n)
    AddMemory(c, static_cast<std::uint8_t>(Uniform(rng, 1, 2)), x(), y());
  for (int n = Uniform(rng, 0, 2); n > 0 && c.sequencer.count < limit::Sequencers; --n) {
    const auto steps = static_cast<std::uint8_t>(Uniform(rng, 2, 8));
    AddSequencer(c, steps, x(), y());
    // The current step may be 0 as well as any step the sequencer has, but never one past its
    // count.
    c.sequencer[c.sequencer.count].currentStep = static_cast<std::uint8_t>(Uniform(rng, 0, steps));
  }
  for (int n = Uniform(rng, 0, 3); n > 0; --n) AddPowerSource(c, x(), y());
  for (int n = Uniform(rng, 0, 3); n > 0; --n) AddControlSource(c, x(), y());
  for (int n = Uniform(rng, 0, 3); n > 0; --n) AddPowerJunction(c, x(), y());
  for (int n = Uniform(rng, 0, 3); n > 0; --n) AddControlJunction(c, x(), y());
}

void AddTexts(std::mt19937& rng, Circuit& c) {
  for (int n = Uniform(rng, 0, 4); n > 0 && c.textLabel.count < limit::TextLabels; --n) {
    TextLabel& t = c.textLabel.Append();
    t = TextLabel{};
    t.x = Coordinate(rng, 0, 760);
    t.y = Coordinate(rng, 10, 540);
    t.size = Uniform(rng, 1, 2);
    t.length = static_cast<std::uint8_t>(Uniform(rng, 0, MaxTextLength));
    for (int k = 0; k < t.length; ++k)
      t.chars[k] = static_cast<std::uint8_t>(Uniform(rng, 32, 255));
  }
}

}  // namespace

void BuildRandomCircuit(std::mt19937& rng, Circuit& c) {
  ResetCircuit(c);
  AddComponents(rng, c);
  // Gathered only once all components stand, as the lists hold copies of the coordinates: a
  // component added later would get no lines.
  const std::vector<Attach> power = PowerPoints(c);
  const std::vector<Attach> control = ControlPoints(c);
  // The two ends are picked independently, so a line may begin and end on the same point.
  if (power.size() >= 2)
    for (int n = Uniform(rng, 0, 12); n > 0 && c.powerLine.count < limit::PowerLines; --n)
      AddLine(rng, c.powerLine, Pick(rng, power), Pick(rng, power));
  if (control.size() >= 2)
    for (int n = Uniform(rng, 0, 20); n > 0 && c.controlLine.count < limit::ControlLines; --n)
      AddLine(rng, c.controlLine, Pick(rng, control), Pick(rng, control));
  AddTexts(rng, c);
}

void AddRandomNames(std::mt19937& rng, Circuit& c) {
  // Letters, digits, signs, and the Windows-1252 characters above ASCII.
  std::vector<char32_t> alphabet;
  for (char32_t ch = 0x20; ch < 0x7F; ++ch) alphabet.push_back(ch);
  for (const char32_t ch : {U'é', U'è', U'à', U'ç', U'Ô', U'€', U'Œ', U'…', U'°', U'µ', U'ÿ'})
    alphabet.push_back(ch);
  const auto counts = CircuitCounts(c);
  for (int t = 0; t < TableCount; ++t) {
    if (!TakesName(t)) continue;
    for (int i = 1; i <= counts[static_cast<std::size_t>(t)]; ++i) {
      if (Uniform(rng, 0, 2) != 0) continue;
      std::string name;
      for (int k = Uniform(rng, 1, MaxNameLength); k > 0; --k)
        AppendUtf8(name, Pick(rng, alphabet));
      SetPartName(c, t, i, name);
    }
  }
}

namespace {

// A value in its range for every part of a kind with a setting that has none.
void SettleSettings(std::mt19937& rng, Circuit& c) {
  for (const int t : {table::Valve, table::ControlElement, table::Memory}) {
    const int count = CircuitCounts(c)[static_cast<std::size_t>(t)];
    for (int i = 1; i <= count; ++i)
      if (const SettingInfo* s = SettingOfPart(c, t, i))
        if (ElementSettings& e = *SettingsOfPart(c, t, i); !InRange(*s, e.value))
          e.value = static_cast<std::uint16_t>(Uniform(rng, s->least, s->most));
  }
}

}  // namespace

void AddRandomSettings(std::mt19937& rng, Circuit& c) {
  for (int i = 1; i <= c.memory.count; ++i)
    if (Uniform(rng, 0, 2) == 0) c.memory.Extra(i).kind = memorykind::Counter;
  for (int i = 1; i <= c.controlElement.count; ++i)
    if (Uniform(rng, 0, 3) == 0)
      c.controlElement[i].kind =
          Uniform(rng, 0, 1) ? elementkind::OnDelayTimer : elementkind::OffDelayTimer;
  for (int i = 1; i <= c.valve.count; ++i)
    if (Uniform(rng, 0, 3) == 0) c.valve[i].valveType = valvetype::FlowControl;
  SettleSettings(rng, c);
}

namespace {

template <class T>
void RandomBytes(std::mt19937& rng, T& field) {
  auto* bytes = reinterpret_cast<std::uint8_t*>(&field);
  for (std::size_t k = 0; k < sizeof(T); ++k) bytes[k] = static_cast<std::uint8_t>(rng());
}

// A coordinate that is most often a plain number, now and then any bits.
void RandomCoordinate(std::mt19937& rng, float& f) {
  if (Uniform(rng, 0, 3) == 0) RandomBytes(rng, f);
}

template <class Record>
void ScramblePoints(std::mt19937& rng, Record& r) {
  RandomCoordinate(rng, r.x);
  RandomCoordinate(rng, r.y);
  if constexpr (HasPointArrays<Record>) {
    RandomBytes(rng, r.pointState);
    for (float& f : r.pointX.v) RandomCoordinate(rng, f);
    for (float& f : r.pointY.v) RandomCoordinate(rng, f);
  }
}

template <class Lines>
void ScrambleLines(std::mt19937& rng, Lines& lines) {
  for (int i = 1; i <= lines.count; ++i) {
    CircuitLine& l = lines[i];
    RandomCoordinate(rng, l.x);
    RandomCoordinate(rng, l.y);
    RandomBytes(rng, l.padding1);
    for (float& f : l.vertexX.v) RandomCoordinate(rng, f);
    for (float& f : l.vertexY.v) RandomCoordinate(rng, f);
    RandomBytes(rng, l.state);
    RandomBytes(rng, l.padding2);
    RandomBytes(rng, l.padding3);
    for (LineEnd& e : l.ends.v) {
      RandomBytes(rng, e.padding);
      if (e.kind == pick::None) RandomBytes(rng, e.index), RandomBytes(rng, e.point);
    }
  }
}

}  // namespace

void ScrambleUncheckedBytes(std::mt19937& rng, Circuit& c) {
  for (int i = 1; i <= c.cylinder.count; ++i) {
    Cylinder& r = c.cylinder[i];
    ScramblePoints(rng, r);
    RandomBytes(rng, r.position);
    RandomBytes(rng, r.kind);
    RandomBytes(rng, r.padding);
  }
  for (int i = 1; i <= c.valve.count; ++i) {
    Valve& v = c.valve[i];
    ScramblePoints(rng, v);
    RandomBytes(rng, v.padding1);
    RandomBytes(rng, v.leftActuatorKind);
    RandomBytes(rng, v.padding2);
    RandomBytes(rng, v.rightActuatorKind);
    RandomBytes(rng, v.padding3);
    RandomBytes(rng, v.valveType);
    RandomBytes(rng, v.position);
    RandomBytes(rng, v.padding4);
  }
  for (int i = 1; i <= c.valveActuator.count; ++i) {
    ValveActuator& a = c.valveActuator[i];
    ScramblePoints(rng, a);
    RandomBytes(rng, a.position);
    RandomBytes(rng, a.kind);
    RandomBytes(rng, a.padding);
  }
  ScrambleLines(rng, c.powerLine);
  ScrambleLines(rng, c.controlLine);
  for (int i = 1; i <= c.powerSource.count; ++i) ScramblePoints(rng, c.powerSource[i]);
  for (int i = 1; i <= c.controlSource.count; ++i) ScramblePoints(rng, c.controlSource[i]);
  for (int i = 1; i <= c.controlElement.count; ++i) {
    ControlElement& e = c.controlElement[i];
    ScramblePoints(rng, e);
    RandomBytes(rng, e.padding);
    RandomBytes(rng, e.kind);
    RandomBytes(rng, e.position);
    RandomBytes(rng, e.reserved);
  }
  const auto junctions = [&](auto& table) {
    for (int i = 1; i <= table.count; ++i) {
      Junction& j = table[i];
      ScramblePoints(rng, j);
      RandomBytes(rng, j.state);
      RandomBytes(rng, j.padding);
    }
  };
  junctions(c.powerJunction);
  junctions(c.controlJunction);
  for (int i = 1; i <= c.memory.count; ++i) {
    Memory& m = c.memory[i];
    ScramblePoints(rng, m);
    RandomBytes(rng, m.position);
    RandomBytes(rng, m.padding);
  }
  for (int i = 1; i <= c.sequencer.count; ++i) {
    Sequencer& s = c.sequencer[i];
    ScramblePoints(rng, s);
    RandomBytes(rng, s.padding1);
    RandomBytes(rng, s.padding2);
  }
  for (int i = 1; i <= c.textLabel.count; ++i) {
    TextLabel& t = c.textLabel[i];
    RandomCoordinate(rng, t.x);
    RandomCoordinate(rng, t.y);
    RandomBytes(rng, t.size);
    for (int k = t.length; k < MaxTextLength; ++k)
      if (Uniform(rng, 0, 1)) t.chars[k] = static_cast<std::uint8_t>(rng());
    RandomBytes(rng, t.padding);
  }
  SettleSettings(rng, c);
}

std::vector<std::string> RandomActions(std::mt19937& rng, const Circuit& c, int count) {
  std::vector<std::string> actions;
  for (int k = 0; k < count; ++k) {
    // Rolls 0, 1 to 2 and 3 to 9 mean valve, element and step. Without valves a 0 falls through to
    // the elements, and without elements to a step, so no index is drawn from an empty table.
    const int roll = Uniform(rng, 0, 9);
    if (roll == 0 && c.valve.count > 0)
      actions.push_back("valve:" + std::to_string(Uniform(rng, 1, c.valve.count)));
    else if (roll <= 2 && c.controlElement.count > 0)
      actions.push_back("element:" + std::to_string(Uniform(rng, 1, c.controlElement.count)));
    else
      actions.push_back("step");
  }
  return actions;
}

}  // namespace vorn::test
