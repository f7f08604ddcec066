#include "run/run_mode.h"

#include <vector>

#include "clock/clock.h"
#include "model/element_kinds.h"
#include "render/redraw.h"
#include "run/run_view.h"
#include "sim/propagation.h"
#include "sim/time_step.h"

namespace vorn {

namespace {

const ControlElement* FindElement(const Circuit& c, int index) {
  return index >= 1 && index <= c.controlElement.count ? &c.controlElement[index] : nullptr;
}

// The timer repeats a held click only while this pick waits, and the run's
// keys act only then.
PickResult WaitForRunClick(Workspace& ws, std::span<const PickResult> targets) {
  ws.input.RunPickActive = true;
  const PickResult picked = PickComponent(ws, pickmode::Run, RunMarkerColour, targets);
  ws.input.RunPickActive = false;
  return picked;
}

}  // namespace

void EnterRunMode(Workspace& ws, StepObserver& view) {
  DrawClock(ws, true, ClockX, ClockY);
  StartRun(ws.circuit, view);
}

void RunClick(Workspace& ws, StepObserver& view, PickResult picked) {
  switch (picked.kind) {
    case pick::Valve:
      OperateValve(ws.circuit, view, picked.index);
      break;
    case pick::ControlElement:
      // Whatever its kind but a timer's: a logic cell only gets redrawn.
      if (const ControlElement* e = FindElement(ws.circuit, picked.index);
          e && ElementKindOf(e->kind).clickToggles)
        ToggleElementPosition(ws.circuit, view, picked.index);
      break;
    default:
      TimeStep(ws.circuit, view);
      break;
  }
}

std::vector<PickResult> KeyboardTargets(const Circuit& c) {
  std::vector<PickResult> targets;
  for (int i = 1; i <= c.valve.count; ++i)
    if (SwitchedByClick(c.valve[i])) targets.push_back({pick::Valve, static_cast<std::int16_t>(i)});
  for (int i = 1; i <= c.controlElement.count; ++i)
    if (ElementKindOf(c.controlElement[i].kind).handOperated)
      targets.push_back({pick::ControlElement, static_cast<std::int16_t>(i)});
  targets.push_back(ClockPick);
  return targets;
}

void LeaveRunMode(Workspace& ws) {
  Redraw(ws.circuit, ws.draw, false);
  ws.host->ShowStatus(White, "Vorn");
}

namespace {

// Devices may be operated any number of times between two clicks on the clock.
void RunUntilCancelled(Workspace& ws, StepObserver& view) {
  const std::vector<PickResult> targets = KeyboardTargets(ws.circuit);
  ws.input.RunMarked = 0;
  EnterRunMode(ws, view);
  for (;;) {
    const PickResult picked = WaitForRunClick(ws, targets);
    if (picked.index == 0) break;
    RunClick(ws, view, picked);
  }
  LeaveRunMode(ws);
}

}  // namespace

void RunMode(Workspace& ws) {
  RunView view(ws.circuit, ws.draw, *ws.host);
  RunUntilCancelled(ws, view);
}

void RunMode(Workspace& ws, StepObserver& watcher) {
  RunView view(ws.circuit, ws.draw, *ws.host);
  ObserverPair both(view, watcher);
  RunUntilCancelled(ws, both);
}

}  // namespace vorn
