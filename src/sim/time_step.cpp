#include "sim/time_step.h"

#include "grafcet/evolution.h"
#include "sim/motion.h"
#include "sim/part_steps.h"
#include "sim/propagation.h"
#include "sim/propagation_detail.h"
#include "sim/sim_texts.h"

namespace vorn {

namespace {

bool HasGrafcet(const Circuit& c) {
  return c.grafcet.stepCount > 0;
}

void ReportStored(StepObserver& view, std::uint32_t memories) {
  for (int m = 1; memories; ++m, memories >>= 1)
    if (memories & 1) view.MemoryStored(m);
}

}  // namespace

void BeginCycle(Circuit& c, StepObserver& view) {
  view.CycleStarting();
  BeginStep(c, view);
  view.CycleStarted();
}

void StartRun(Circuit& c, StepObserver& view) {
  sim::StartParts(c);
  if (HasGrafcet(c)) {
    ReportStored(view, StartGrafcet(c));
    view.GrafcetEvolved();
  }
  BeginCycle(c, view);
  if (HasGrafcet(c)) NoteGrafcetReadings(c);
}

void TimeStep(Circuit& c, StepObserver& view) {
  view.TimeStepStarting();
  if (HasGrafcet(c)) {
    const GrafcetEvolution evolution = EvolveGrafcet(c);
    ReportStored(view, evolution.memoriesChanged);
    if (!evolution.stable) view.GrafcetUnstable(simtext::GrafcetUnstable);
    view.GrafcetEvolved();
  }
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
