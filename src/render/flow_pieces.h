// The pieces that the parts which meter air share: the throttle with its
// adjustment arrow and the check valve, as a timer draws them on its pilot
// line and a flow control, larger, on its own line. Positions are circuit
// units; `size` scales a piece about its centre.
#pragma once

#include "render/symbol_geometry.h"

namespace vorn::symbol {

// Which way a line runs through a piece.
enum class Run { Across, Upright };

// A throttle centred on (x, y) of a line running `run`: two arcs that pinch
// the line, 10 units long at size 1, crossed by the arrow that says it can
// be set.
void DrawThrottle(DrawState& d, Ext x, Ext y, Run run, Ext size);

// How far either side of its centre a check valve of size 1 reaches along its
// line, where the line stops: at the seat's point on one side, the ball on
// the other.
inline constexpr Ext CheckValveReach = 3.5L;

// A check valve centred on (x, y) that lets air through freely in the
// direction (ux, uy), a unit step along its line: a ball in a seat, which the
// air coming from the seat's point lifts and the air coming the other way
// presses in.
void DrawCheckValve(DrawState& d, Ext x, Ext y, Ext ux, Ext uy, Ext size);

}  // namespace vorn::symbol
