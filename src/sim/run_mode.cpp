/*
 * Steps the circuit through time on its own drawing, driven by clicks. RunMode enters, then loops:
 * it waits for a pick and hands it to RunClick, which operates a valve or a control element at
 * once and takes any other kind for the clock. A click on the clock runs a time step and then
 * begins the next cycle, so EnterRunMode has only the first one to begin. All stages work on the
 * workspace's one circuit and draw state.
 */
#include "sim/run_mode.h"

#include "render/primitives.h"
#include "render/redraw.h"
#include "sim/clock.h"
#include "sim/motion.h"
#include "sim/propagation.h"
#include "sim/propagation_detail.h"

namespace vorn {

namespace {

// The timer repeats a held click only while this pick waits.
PickResult WaitForRunClick(Workspace& ws) {
  ws.input.RunPickActive = true;
  const PickResult picked = PickComponent(ws, pickmode::Run, RunMarkerColour);
  ws.input.RunPickActive = false;
  return picked;
}

void RecolourLines(const Circuit& c, DrawState& d) {
  for (int i = 1; i <= sim::InUse(c.powerLine); ++i) DrawPowerLine(c, d, i, false);
  for (int i = 1; i <= sim::InUse(c.controlLine); ++i) DrawControlLine(c, d, i, false);
}

}  // namespace

void OperateValve(Circuit& c, DrawState& d, int valve) {
  const Valve* v = sim::Find(c.valve, valve);
  if (!v || v->leftActuatorKind != actuatorkind::PushButton) return;
  const std::uint8_t right = v->rightActuatorKind;
  if (right != actuatorkind::Spring && right != actuatorkind::Detent) return;
  // Swaps the two positions: 3 - 1 = 2 and 3 - 2 = 1.
  SetValvePosition(c, d, valve, 3 - v->position);
}

void TimeStep(Workspace& ws) {
  PropagateSignals(ws.circuit, ws.draw);
  RecolourLines(ws.circuit, ws.draw);
  MoveCylinders(ws);
}

void EnterRunMode(Workspace& ws) {
  DrawClock(ws, true, ClockX, ClockY);
  BeginRunCycle(ws);
}

void BeginRunCycle(Workspace& ws) {
  ws.host->ShowStatus(RunStatusColour, RunPrompt);
  BeginStep(ws.circuit, ws.draw);
}

void RunClick(Workspace& ws, PickResult picked) {
  switch (picked.kind) {
    case pick::Valve:
      OperateValve(ws.circuit, ws.draw, picked.index);
      break;
    case pick::ControlElement:
      // Whatever its kind: a logic cell only gets redrawn.
      ToggleElementPosition(ws.circuit, ws.draw, picked.index);
      break;
    default:
      TimeStep(ws);
      BeginRunCycle(ws);
      break;
  }
}

void LeaveRunMode(Workspace& ws) {
  Redraw(ws.circuit, ws.draw, false);
  ws.host->ShowStatus(White, "Vorn");
}

// Devices may be operated any number of times between two clicks on the clock.
void RunMode(Workspace& ws) {
  EnterRunMode(ws);
  for (;;) {
    const PickResult picked = WaitForRunClick(ws);
    // Tested before RunClick, whose default case takes whatever is neither a valve nor a control
    // element for the clock.
    if (picked.index == 0) break;
    RunClick(ws, picked);
  }
  LeaveRunMode(ws);
}

}  // namespace vorn
