#include "sim/time_step.h"

#include "sim/motion.h"
#include "sim/part_steps.h"
#include "sim/propagation.h"
#include "sim/propagation_detail.h"

namespace vorn {

void BeginCycle(Circuit& c, StepObserver& view) {
  view.CycleStarting();
  BeginStep(c, view);
  view.CycleStarted();
}

void StartRun(Circuit& c, StepObserver& view) {
  sim::StartParts(c);
  BeginCycle(c, view);
}

void TimeStep(Circuit& c, StepObserver& view) {
  view.TimeStepStarting();
  sim::StepParts(c);
  view.PartsStepped();
  PropagateSignals(c, view);
  view.SignalsPropagated();
  MoveCylinders(c, view);
  BeginCycle(c, view);
}

void OperateValve(Circuit& c, StepObserver& view, int valve) {
  const Valve* v = sim::Find(c.valve, valve);
  if (!v || !SwitchedByClick(*v)) return;
  SetValvePosition(c, view, valve, 3 - v->position);
}

bool SwitchedByClick(const Valve& v) {
  if (v.leftActuatorKind != actuatorkind::PushButton) return false;
  return v.rightActuatorKind == actuatorkind::Spring || v.rightActuatorKind == actuatorkind::Detent;
}

}  // namespace vorn
