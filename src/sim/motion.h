// What changes between two propagations without a signal: cylinders move one
// step from their chamber pressures, rod ends actuate the roller switches,
// and springs bring manual devices back to rest.
#pragma once

#include "model/circuit.h"
#include "model/cylinder_geometry.h"
#include "sim/step_observer.h"

namespace vorn {

// The top of every run-mode cycle: spring return of manual valves, release of
// push buttons and rollers, then rollers touched by a rod end are actuated.
void BeginStep(Circuit& c, StepObserver& view);

// Moves each cylinder at most one step from the chamber states the last
// propagation left; a stroke that exhausts a chamber through a flow control
// waits its slowdown (sim/throttles.h). A double-acting cylinder fed on both
// sides or on none is reported to `view` with its warning and does not move.
void MoveCylinders(Circuit& c, StepObserver& view);

}  // namespace vorn
