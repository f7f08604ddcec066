// "Déplacer": moving a component, its attached line ends following it.
#pragma once

#include <cstdint>

#include "workspace/workspace.h"

namespace vorn {

// Repeats MoveOnce until the user cancels.
void MoveComponents(Workspace& ws);

// One pick and one move; a cancel sets RightButton, which ends the command.
void MoveOnce(Workspace& ws);

// Puts record `index` of the pick kind's table at (x, y) as a move drops it,
// a valve taking its actuators along, and makes each line end on it follow.
// Lines themselves are never moved as a whole.
void MovePart(Circuit& c, std::uint8_t kind, std::int16_t index, float x, float y);

// Moves one end of a line (1 the origin, 2 the extremity) by (dx, dy) and
// bends the corner next to it so that the line keeps horizontal and vertical
// segments. A straight two-vertex line first gets a middle vertex to bend.
// A line it cannot bend keeps its end where it was.
void FollowLineEnd(CircuitLine& line, int end, float dx, float dy);

}  // namespace vorn
