// Signal propagation: one time step recomputes every signal and pressure of
// both networks by a fixed number of ascending scans over the tables, and
// switches the valves their pilots command.
#pragma once

#include "model/circuit.h"
#include "render/draw_state.h"

namespace vorn {

// Resets the state bytes, then runs the control phase (16 passes), the pilot
// transfer, the valve switching and the power phase (4 passes). Switched
// valves, memories and sequencer lamps are redrawn on d.DrawSurface.
void PropagateSignals(Circuit& c, DrawState& d);

// Erases the valve (drawn in white), sets its position and that of its two
// actuators, and draws it again in black, even when the position is unchanged.
void SetValvePosition(Circuit& c, DrawState& d, int valve, int position);

// Erases the control element, turns its position to 3 - position, draws it again.
void ToggleElementPosition(Circuit& c, DrawState& d, int element);

// Toggles the control element only when its position differs from position.
void SetElementPosition(Circuit& c, DrawState& d, int element, int position);

}  // namespace vorn
