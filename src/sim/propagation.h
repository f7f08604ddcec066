// Signal propagation: one time step recomputes every signal and pressure of
// both networks by a fixed number of ascending scans over the tables, and
// switches the valves their pilots command.
#pragma once

#include "model/circuit.h"
#include "sim/step_observer.h"

namespace vorn {

// Resets the state bytes, then runs the control phase (16 passes), the pilot
// transfer, the valve switching and the power phase (4 passes). Switched
// valves and the memories and sequencers of every control pass are reported
// to `view`.
void PropagateSignals(Circuit& c, StepObserver& view);

// Sets the position of the valve and of its two actuators, even when it is
// unchanged; `view` hears of it before and after.
void SetValvePosition(Circuit& c, StepObserver& view, int valve, int position);

// Turns the control element's position to 3 - position, reported before and after.
void ToggleElementPosition(Circuit& c, StepObserver& view, int element);

// Toggles the control element only when its position differs from position.
void SetElementPosition(Circuit& c, StepObserver& view, int element, int position);

}  // namespace vorn
