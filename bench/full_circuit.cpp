#include "full_circuit.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "grafcet/chart_text.h"
#include "model/constructors.h"
#include "model/part_names.h"
#include "model/table_info.h"

namespace vorn::bench {

namespace {

struct EndPosition {
  float x, y;
};

// Where a line end sits: the point it names on its record.
std::optional<EndPosition> PositionOfEnd(const Circuit& c, const LineEnd& e) {
  // The result is empty when the kind has no attachable points, the point is outside its range, or
  // the index is outside 1 to count; capacity also bounds the lookup.
  const std::optional<PointRange> points = AttachablePoints(e.kind);
  if (!points || e.point < points->first || e.point > points->last) return std::nullopt;
  std::optional<EndPosition> at;
  VisitTable(c, e.kind, [&](const auto& table) {
    if (e.index < 1 || e.index > std::min<int>(table.count, table.capacity)) return;
    const auto& r = table[e.index];
    // Records with several points keep them in arrays, the others have a single x and y. Point
    // numbers need not be positive: the valves' pilots are -1 and 0.
    if constexpr (HasPointArrays<std::remove_cvref_t<decltype(r)>>)
      at = EndPosition{r.pointX[e.point], r.pointY[e.point]};
    else
      at = EndPosition{r.x, r.y};
  });
  return at;
}

// A staircase of ten alternating horizontal and vertical segments from a to b.
template <class LineTable>
void Connect(Circuit& c, LineTable& lines, LineEnd a, LineEnd b) {
  // The ends made here always name a point.
  const EndPosition pa = PositionOfEnd(c, a).value_or(EndPosition{0, 0});
  const EndPosition pb = PositionOfEnd(c, b).value_or(EndPosition{0, 0});
  CircuitLine& l = lines.Append();
  l.vertexCount = MaxVertices;
  for (int k = 1; k <= MaxVertices; ++k) {
    // Integer division makes the steps: tx advances at even k, ty at odd k. With 11 vertices, k =
    // 2 gives 0.2 and 0, k = 3 gives 0.2 and 0.2, and k = 11 gives 1 and 1, which is b. The 5 fits
    // only that count.
    const float tx = static_cast<float>(k / 2) / 5;
    const float ty = static_cast<float>((k - 1) / 2) / 5;
    l.vertexX[k] = pa.x + (pb.x - pa.x) * tx;
    l.vertexY[k] = pa.y + (pb.y - pa.y) * ty;
  }
  l.x = pa.x;
  l.y = pa.y;
  l.ends[1] = a;
  l.ends[2] = b;
}

// Grid positions over the visible drawing, in circuit units.
float Col(int i, int columns, float width) {
  return 20 + static_cast<float>(i % columns) * width;
}
// Col and Row need the same column count to agree. With 5 columns, cylinder i = 7 falls in column
// 2, row 1: x = 20 + 2 * 140 = 300, y = 10 + 14 = 24.
float Row(int i, int columns, float height, float top) {
  return top + static_cast<float>(i / columns) * height;
}

// The actuators of the valves, in turn: bistable by hand, bistable piloted,
// monostable piloted, monostable by hand.
struct Actuators {
  std::uint8_t left, right;
};
constexpr Actuators ValveActuators[] = {{actuatorkind::PushButton, actuatorkind::Detent},
                                        {actuatorkind::LeftPilot, actuatorkind::RightPilot},
                                        {actuatorkind::LeftPilot, actuatorkind::Spring},
                                        {actuatorkind::PushButton, actuatorkind::Spring}};

// The valves of the table: all directional in the full circuit; with the
// timed parts, the first `directional` drive a cylinder each through a flow
// control on each of its ports, which take the other slots.
constexpr int Valves = limit::ValvesAtMost + 1;
constexpr int DirectionalValves(bool timedParts) {
  return timedParts ? Valves / 3 : Valves;
}

void AddComponents(Circuit& c, bool timedParts) {
  const int directional = DirectionalValves(timedParts);
  for (int i = 0; i < limit::Cylinders; ++i)
    AddCylinder(c, i < directional ? cylinderkind::DoubleActing : cylinderkind::SpringReturn,
                Col(i, 5, 140), Row(i, 5, 14, 10));
  for (int i = 0; i < directional; ++i) {
    const std::uint8_t type = static_cast<std::uint8_t>(i % 7);
    const Actuators a = IsThreePositionValve(type) ? ValveActuators[1] : ValveActuators[i % 4];
    AddValve(c, type, a.left, a.right, Col(i, 5, 140), Row(i, 5, 20, 110), 1);
  }
  for (int i = directional; i < Valves; ++i) {
    AddFlowControl(c, Col(i, 5, 140), Row(i, 5, 20, 110));
    c.valve.Extra(c.valve.count).settings.value = static_cast<std::uint16_t>(1 + i % 9);
  }
  for (int i = 0; i < limit::ControlElements; ++i) {
    using namespace elementkind;
    static constexpr std::uint8_t Kinds[] = {PushButton, RollerSwitch, LatchingSwitch,
                                             AndCell,    OrCell,       InhibitCell};
    static constexpr std::uint8_t Timers[] = {OnDelayTimer, OffDelayTimer};
    // With the timed parts, the first element is an inhibit cell that turns
    // the first chain into a ring (AddControlLines), so that its timers go on
    // and off.
    const std::uint8_t kind = !timedParts ? Kinds[i % 6] : i == 0 ? InhibitCell : Timers[i % 2];
    AddControlElement(c, kind, 1, Col(i, 9, 78), Row(i, 9, 12, 230));
    // Short delays, so that the timers' outputs change while the benchmark runs.
    if (timedParts && i > 0)
      c.controlElement.Extra(c.controlElement.count).settings.value =
          static_cast<std::uint16_t>(1 + i % 4);
  }
  for (int i = 0; i < limit::Memories; ++i) {
    if (!timedParts) {
      AddMemory(c, 1, Col(i, 10, 70), Row(i, 10, 20, 320));
      continue;
    }
    AddCounter(c, Col(i, 10, 70), Row(i, 10, 20, 320));
    c.memory.Extra(c.memory.count).settings.value = static_cast<std::uint16_t>(1 + i % 3);
  }
  for (int i = 0; i < limit::Sequencers; ++i)
    AddSequencer(c, static_cast<std::uint8_t>(2 + 2 * i), Col(i, 2, 360), Row(i, 2, 50, 380));
  for (int i = 0; i <= limit::SourcesAtMost; ++i) {
    AddPowerSource(c, Col(i, 25, 28), 470);
    AddPowerJunction(c, Col(i, 25, 28) + 8, 478);
    AddControlSource(c, Col(i, 25, 28), 490);
    AddControlJunction(c, Col(i, 25, 28) + 8, 498);
  }
  // Lamp steps start on: a sequencer with no current step does nothing.
  for (int i = 1; i <= c.sequencer.count; ++i) c.sequencer[i].currentStep = 1;
}

void AddPowerLines(Circuit& c, bool timedParts) {
  const int valves = DirectionalValves(timedParts);
  const int sources = c.powerSource.count;
  // A valve's output to a cylinder's port, straight or through the next flow control.
  int flowControl = valves;
  const auto feed = [&](int valve, int output, int cylinder, int port) {
    if (!timedParts) {
      Connect(c, c.powerLine, MakeLineEnd(pick::Valve, valve, output),
              MakeLineEnd(pick::Cylinder, cylinder, port));
      return;
    }
    ++flowControl;
    Connect(c, c.powerLine, MakeLineEnd(pick::Valve, valve, output),
            MakeLineEnd(pick::Valve, flowControl, 1));
    Connect(c, c.powerLine, MakeLineEnd(pick::Valve, flowControl, 4),
            MakeLineEnd(pick::Cylinder, cylinder, port));
  };
  for (int v = 1; v <= valves; ++v) {
    Connect(c, c.powerLine, MakeLineEnd(pick::PowerSource, v), MakeLineEnd(pick::PowerJunction, v));
    Connect(c, c.powerLine, MakeLineEnd(pick::PowerJunction, v), MakeLineEnd(pick::Valve, v, 1));
    feed(v, 4, v, 1);
    feed(v, 3, v, 2);
  }
  // The single-acting cylinders share the first supplies' junctions.
  for (int k = valves + 1; k <= c.cylinder.count; ++k)
    Connect(c, c.powerLine, MakeLineEnd(pick::PowerJunction, k - valves),
            MakeLineEnd(pick::Cylinder, k, 1));
  for (int s = valves + 1; c.powerLine.count < limit::PowerLines && s <= sources; ++s)
    Connect(c, c.powerLine, MakeLineEnd(pick::PowerSource, s), MakeLineEnd(pick::PowerJunction, s));
}

// The first chain of elements runs from element 1 to element 28.
constexpr int ChainEnd = 28;

void AddControlLines(Circuit& c, bool timedParts) {
  auto add = [&](LineEnd a, LineEnd b) {
    if (c.controlLine.count < limit::ControlLines) Connect(c, c.controlLine, a, b);
  };
  const int junctions = c.controlJunction.count;
  const int elements = c.controlElement.count;
  auto junction = [&](int i) {
    return MakeLineEnd(pick::ControlJunction, (i - 1) % junctions + 1);
  };

  for (int s = 1; s <= c.controlSource.count; ++s)
    add(MakeLineEnd(pick::ControlSource, s), MakeLineEnd(pick::ControlJunction, s));
  // Every element is supplied (or has its second input fed) from a junction;
  // the first input takes the previous element's output, so signals travel.
  // With the timed parts, element 1 closes a ring: it passes a junction's
  // signal unless the chain's end is on.
  for (int e = 1; e <= elements; ++e)
    add(junction(e), MakeLineEnd(pick::ControlElement, e, timedParts && e == 1 ? 1 : 2));
  if (timedParts)
    add(MakeLineEnd(pick::ControlElement, ChainEnd, 3), MakeLineEnd(pick::ControlElement, 1, 2));
  for (int e = 2; e <= ChainEnd; ++e)
    add(MakeLineEnd(pick::ControlElement, e - 1, 3), MakeLineEnd(pick::ControlElement, e, 1));
  // The pilots of the piloted valves; with the timed parts, from the ring's
  // timers, which switch.
  int driver = timedParts ? 3 : 29;
  for (int v = 1; v <= c.valve.count; ++v) {
    const Valve& valve = c.valve[v];
    if (valve.leftActuatorKind == actuatorkind::LeftPilot) {
      add(MakeLineEnd(pick::ControlElement, driver, 3), MakeLineEnd(pick::Valve, v, -1));
      driver = driver % elements + 1;
    }
    if (valve.rightActuatorKind == actuatorkind::RightPilot) {
      add(MakeLineEnd(pick::ControlElement, driver, 3), MakeLineEnd(pick::Valve, v, 0));
      driver = driver % elements + 1;
    }
  }
  for (int m = 1; m <= c.memory.count; ++m) {
    add(MakeLineEnd(pick::ControlElement, 2 * m, 3), MakeLineEnd(pick::Memory, m, 1));
    add(junction(m), MakeLineEnd(pick::Memory, m, 4));
    // Every other counter is cleared now and then by the element after its count's.
    if (c.memory.Extra(m).kind == memorykind::Counter && m % 2 == 1)
      add(MakeLineEnd(pick::ControlElement, 2 * m + 1, 3), MakeLineEnd(pick::Memory, m, 2));
  }
  for (int s = 1; s <= c.sequencer.count; ++s) {
    add(MakeLineEnd(pick::Memory, s, 3), MakeLineEnd(pick::Sequencer, s, 1));
    add(junction(s), MakeLineEnd(pick::Sequencer, s, 20));
  }
  // The rest: more element chains, until the table is full.
  for (int e = 30; c.controlLine.count < limit::ControlLines; e = e % elements + 1)
    if (!timedParts || e % elements + 1 != 1)
      add(MakeLineEnd(pick::ControlElement, e, 3),
          MakeLineEnd(pick::ControlElement, e % elements + 1, 1));
}

void AddTexts(Circuit& c) {
  for (int i = 0; i < limit::TextLabels; ++i) {
    TextLabel& t = c.textLabel.Append();
    t = TextLabel{};
    t.x = Col(i, 8, 90);
    t.y = Row(i, 8, 50, 30);
    t.size = i % 5 == 0 ? 2 : 1;
    char text[MaxTextLength + 1];
    // The count n leaves out the terminator, which is not copied: length alone marks the end. The
    // longest label, with a two-digit number, takes 12 bytes.
    const int n = std::snprintf(text, sizeof text, "\xE9tiquette %d", i + 1);
    t.length = static_cast<std::uint8_t>(n);
    std::memcpy(t.chars, text, static_cast<std::size_t>(n));
  }
}

void Build(Circuit& c, bool timedParts) {
  ResetCircuit(c);
  AddComponents(c, timedParts);
  AddPowerLines(c, timedParts);
  AddControlLines(c, timedParts);
  AddTexts(c);
}

}  // namespace

void BuildFullCircuit(Circuit& c) {
  Build(c, false);
}

void BuildFullCircuitWithTimedParts(Circuit& c) {
  Build(c, true);
}

namespace {

// "e12": a prefix and a number.
std::string Numbered(const char* prefix, int n) {
  std::string text = prefix;
  text += std::to_string(n);
  return text;
}

}  // namespace

void NameFullCircuit(Circuit& c) {
  const auto name = [&](int table, int index, const std::string& text) {
    if (SetPartName(c, table, index, text)) std::abort();
  };
  for (int e = 1; e <= c.controlElement.count; ++e)
    name(table::ControlElement, e, Numbered("e", e));
  for (int a = 1; a <= c.valveActuator.count; ++a) name(table::ValveActuator, a, Numbered("y", a));
  for (int m = 1; m <= c.memory.count; ++m) name(table::Memory, m, Numbered("m", m));
}

void AddLoopGrafcet(Circuit& c, int steps) {
  Grafcet& g = c.grafcet;
  g = Grafcet{};
  const int elements = c.controlElement.count;
  const int actuators = c.valveActuator.count;
  const auto e = [&](int k) { return Numbered("e", k % elements + 1); };
  const auto y = [&](int k) { return Numbered("y", k % actuators + 1); };
  for (int i = 0; i < steps; ++i) {
    GrafcetStep& s = g.step[static_cast<std::size_t>(i + 1)];
    s.number = static_cast<std::int16_t>(i);
    s.initial = i == 0;
    std::vector<std::string> actions = {y(2 * i), y(2 * i + 1) + " si " + e(i)};
    if (i % 10 == 0) actions.push_back(Numbered("m", i / 10 % c.memory.count + 1) + " := 1");
    for (const std::string& a : actions) SetGrafcetText(s.actions[s.actionCount++], a);
    GrafcetTransition& t = g.transition[static_cast<std::size_t>(i + 1)];
    t.number = static_cast<std::int16_t>(i + 1);
    t.beforeCount = 1;
    t.before[0] = static_cast<std::int16_t>(i + 1);
    t.afterCount = 1;
    t.after[0] = static_cast<std::int16_t>((i + 1) % steps + 1);
    SetGrafcetText(t.receptivity, Numbered("t/X", i) + "/2+^" + e(i + 7) + "." + e(i + 3));
  }
  g.stepCount = static_cast<std::int16_t>(steps);
  g.transitionCount = static_cast<std::int16_t>(steps);
}

}  // namespace vorn::bench
