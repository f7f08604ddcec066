#include "run/run_mode.h"

#include "clock/clock.h"
#include "render/redraw.h"
#include "run/run_view.h"
#include "sim/propagation.h"
#include "sim/time_step.h"

namespace vorn {

namespace {

// The timer repeats a held click only while this pick waits.
PickResult WaitForRunClick(Workspace& ws) {
  ws.input.RunPickActive = true;
  const PickResult picked = PickComponent(ws, pickmode::Run, RunMarkerColour);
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
      // Whatever its kind: a logic cell only gets redrawn.
      ToggleElementPosition(ws.circuit, view, picked.index);
      break;
    default:
      TimeStep(ws.circuit, view);
      break;
  }
}

void LeaveRunMode(Workspace& ws) {
  Redraw(ws.circuit, ws.draw, false);
  ws.host->ShowStatus(White, "Vorn");
}

namespace {

// Devices may be operated any number of times between two clicks on the clock.
void RunUntilCancelled(Workspace& ws, StepObserver& view) {
  EnterRunMode(ws, view);
  for (;;) {
    const PickResult picked = WaitForRunClick(ws);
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
