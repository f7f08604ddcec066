// One time step of the signals: reset, control seeding and phase, pilots,
// valve switching, power seeding and phase; and the position changes, which
// are reported before and after so that run mode can animate the symbol.
#include "sim/propagation.h"

#include "grafcet/evolution.h"
#include "sim/propagation_detail.h"

namespace vorn {

namespace {

using namespace signal;

constexpr int ControlPasses = 16;
constexpr int PowerPasses = 4;

bool HasEndOfKind(const CircuitLine& line, std::uint8_t kind) {
  return line.ends[1].kind == kind || line.ends[2].kind == kind;
}

void SeedLines(auto& table, std::uint8_t sourceKind) {
  for (int i = 1; i <= sim::InUse(table); ++i)
    if (HasEndOfKind(table[i], sourceKind)) table[i].state = On;
}

// Lines carrying a signal switch on the pilots they touch.
void TransferPilots(Circuit& c) {
  for (int i = 1; i <= sim::InUse(c.controlLine); ++i) {
    const ControlLine& line = c.controlLine[i];
    if (line.state != On) continue;
    for (int e = 1; e <= 2; ++e) {
      const LineEnd& end = line.ends[e];
      if (end.point != -1 && end.point != 0) continue;
      if (Valve* v = sim::Attached(c.valve, end)) v->pointState[end.point] = On;
    }
  }
}

// The GRAFCET's actions feed their pilots as a line in state on would: a
// pilot is on when either the control circuit or the chart feeds it.
void TransferGrafcetPilots(Circuit& c) {
  if (c.grafcet.stepCount <= 0) return;
  for (int i = 1; i <= sim::InUse(c.valve); ++i) {
    Valve& v = c.valve[i];
    if (GrafcetFeeds(c, v.leftActuator)) v.pointState[-1] = On;
    if (GrafcetFeeds(c, v.rightActuator)) v.pointState[0] = On;
  }
}

void SwitchValves(Circuit& c, StepObserver& view) {
  for (int i = 1; i <= sim::InUse(c.valve); ++i)
    if (const int position = sim::CommandedPosition(c.valve[i]))
      SetValvePosition(c, view, i, position);
}

}  // namespace

namespace sim {

int CommandedPosition(const Valve& v) {
  const bool left = v.pointState[-1] == On;
  const bool right = v.pointState[0] == On;
  const int positions = ValveTypeOf(v.valveType).positions;
  if (positions == 3) {
    if (left && !right) return 2;
    if (!left && right) return 3;
    if (!left && !right) return 1;
    return 0;
  }
  if (positions != 2) return 0;
  if (left && !right) return 2;
  if (!left && right) return 1;
  // With no pilot on, only a spring brings the valve back here; the closed
  // 2/2 valve is returned by the next step's spring return instead.
  if (!left && !right && v.rightActuatorKind == actuatorkind::Spring &&
      v.valveType != valvetype::TwoTwoClosed)
    return 1;
  return 0;
}

}  // namespace sim

void PropagateSignals(Circuit& c, StepObserver& view) {
  ResetRunState(c);
  SeedLines(c.controlLine, pick::ControlSource);
  for (int pass = 0; pass < ControlPasses; ++pass) {
    sim::ControlPass(c, view);
    view.ControlPassEnded(pass + 1 == ControlPasses);
  }
  TransferPilots(c);
  TransferGrafcetPilots(c);
  SwitchValves(c, view);
  SeedLines(c.powerLine, pick::PowerSource);
  for (int pass = 0; pass < PowerPasses; ++pass) sim::PowerPass(c);
}

void SetValvePosition(Circuit& c, StepObserver& view, int valve, int position) {
  Valve* v = sim::Find(c.valve, valve);
  if (!v) return;
  view.ValveSetting(valve);
  const auto p = static_cast<std::uint8_t>(position);
  v->position = p;
  for (const int a : {v->leftActuator, v->rightActuator})
    if (ValveActuator* act = sim::Find(c.valveActuator, a)) act->position = p;
  view.ValveSet(valve);
}

void ToggleElementPosition(Circuit& c, StepObserver& view, int element) {
  ControlElement* e = sim::Find(c.controlElement, element);
  if (!e) return;
  view.ElementToggling(element);
  e->position = static_cast<std::uint8_t>(3 - e->position);
  view.ElementToggled(element);
}

void SetElementPosition(Circuit& c, StepObserver& view, int element, int position) {
  const ControlElement* e = sim::Find(c.controlElement, element);
  if (e && e->position != position) ToggleElementPosition(c, view, element);
}

}  // namespace vorn
