// "Déplacer": moving a component, its attached line ends following it.
#pragma once

#include <cstdint>

#include "workspace/workspace.h"

namespace vorn {

// Repeats MoveOnce until the user cancels.
void MoveComponents(Workspace& ws);

// One pick and one move; a cancel sets RightButton, which ends the command.
void MoveOnce(Workspace& ws);

// Moves one end of a line (1 the origin, 2 the extremity) by (dx, dy) and
// bends the corner next to it so that the line keeps horizontal and vertical
// segments. A straight two-vertex line first gets a middle vertex to bend.
// A line it cannot bend keeps its end where it was.
void FollowLineEnd(CircuitLine& line, int end, float dx, float dy);

}  // namespace vorn
