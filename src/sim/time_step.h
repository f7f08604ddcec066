// Time in run mode: a cycle begins, the user operates devices, and a click on
// the clock advances time by one step. Every stage reports to `view`; the
// window, vorn-cli, the benchmarks and the fuzzer all step through here.
#pragma once

#include "model/circuit.h"
#include "sim/step_observer.h"

namespace vorn {

// The top of a cycle: the spring return of manual valves, the release of push
// buttons and rollers, then the rollers a rod end touches are actuated.
void BeginCycle(Circuit& c, StepObserver& view);

// A run begins: every part's run state is set back (sim/part_steps.h), the
// GRAFCET takes its initial situation (grafcet/evolution.h), then the first
// cycle begins.
void StartRun(Circuit& c, StepObserver& view);

// One click on the clock: the GRAFCET evolves from what the last step left
// (and the clicks since), the parts whose state lives through a run move on
// one step, the propagation (where the GRAFCET's actions feed their pilots),
// the lines in their new states, each cylinder one step, then the next cycle
// begins.
void TimeStep(Circuit& c, StepObserver& view);

// A click on a valve: only a valve worked by hand, with a push button against
// a spring or a detent, changes over; the others ignore the click.
void OperateValve(Circuit& c, StepObserver& view, int valve);
// Whether a click changes `v` over.
bool SwitchedByClick(const Valve& v);

}  // namespace vorn
