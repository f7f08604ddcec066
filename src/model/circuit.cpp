#include "model/circuit.h"

namespace vorn {

// With a floor of 0, records from index 1 upward are candidates of a pick again.
void ClearPickFloors(Circuit& c) {
  c.pickFloor.fill(0);
}

// Power-side signals go to Off and control-side ones to Undetermined. Valve points run from -1 to
// 5, so that loop starts below zero.
void ResetRunState(Circuit& c) {
  for (int i = 1; i <= c.powerLine.count; ++i) c.powerLine[i].state = signal::Off;
  for (int i = 1; i <= c.valve.count; ++i)
    for (int p = -1; p <= 5; ++p) c.valve[i].pointState[p] = signal::Off;
  for (int i = 1; i <= c.memory.count; ++i)
    for (int p = 1; p <= 4; ++p) c.memory[i].pointState[p] = signal::Off;
  for (int i = 1; i <= c.sequencer.count; ++i)
    for (int p = 1; p <= SequencerPoints; ++p) c.sequencer[i].pointState[p] = signal::Off;
  for (int i = 1; i <= c.controlLine.count; ++i) c.controlLine[i].state = signal::Undetermined;
  for (int i = 1; i <= c.controlElement.count; ++i)
    for (int p = 1; p <= 3; ++p) c.controlElement[i].pointState[p] = signal::Undetermined;
  for (int i = 1; i <= c.cylinder.count; ++i)
    for (int p = 1; p <= 2; ++p) c.cylinder[i].pointState[p] = signal::Off;
  for (int i = 1; i <= c.powerJunction.count; ++i) c.powerJunction[i].state = signal::Off;
  for (int i = 1; i <= c.controlJunction.count; ++i)
    c.controlJunction[i].state = signal::Undetermined;
}

void ResetCircuit(Circuit& c) {
  ClearPickFloors(c);
  c.ForEachTable([](auto& table) {
    table.count = 0;
    table.extra = {};
  });
  // Every slot, in use or not: a line appended later starts unattached.
  for (auto& line : c.powerLine.slot) {
    line.state = signal::Off;
    line.ends[1].kind = pick::None;
    line.ends[2].kind = pick::None;
  }
  for (auto& line : c.controlLine.slot) {
    line.state = signal::Undetermined;
    line.ends[1].kind = pick::None;
    line.ends[2].kind = pick::None;
  }
  for (auto& v : c.valve.slot)
    for (int p = -1; p <= 5; ++p) v.pointState[p] = signal::Off;
  for (auto& e : c.controlElement.slot) e.position = 0;
  c.grafcet = Grafcet{};
  ResetRunState(c);
}

}  // namespace vorn
