// What changes between two propagations without a signal: cylinders move one
// step from their chamber pressures, rod ends actuate the roller switches,
// and springs bring manual devices back to rest.
#pragma once

#include "app/host.h"
#include "app/workspace.h"
#include "model/circuit.h"
#include "render/draw_state.h"

namespace vorn {

// The top of every run-mode cycle: spring return of manual valves, release of
// push buttons and rollers, then rollers touched by a rod end are actuated.
void BeginStep(Circuit& c, DrawState& d);

// Moves each cylinder at most one step from the chamber states the last
// propagation left. A double-acting cylinder fed on both sides or on none is
// reported with host.ShowStatus in red followed by host.Pause(1000); a
// headless host prints the text and makes the pause a no-op.
void MoveCylinders(Circuit& c, DrawState& d, Host& host);
// The same on a workspace; without a host the warnings are dropped.
void MoveCylinders(Workspace& ws);

// True when a roller switch with origin (ex, ey) is touched by the rod end of
// the cylinder with origin (cx, cy) at piston step p.
bool RollerTouched(float cx, float cy, int p, float ex, float ey);

}  // namespace vorn
