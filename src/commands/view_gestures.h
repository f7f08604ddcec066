// The mouse's own ways to zoom and pan while no tool runs: the wheel over the
// drawing runs "Loupe + " or "Loupe -" once a notch, and a drag with the
// middle button runs "Gauche", "Droite", "Dessus" or "Dessous" once for every
// pan step it covers at the current zoom. The commands keep their limits.
#pragma once

#include "workspace/workspace.h"

namespace vorn {

// The turn of one notch of a wheel, in the units the platforms report
// (eighths of a degree); a finer wheel's turns add up to notches.
inline constexpr int WheelNotch = 120;

// The wheel turned by `delta` (positive away from the user, which zooms in).
void TurnWheel(Workspace& ws, int delta);

// The middle button went down at pixel (x, y) of the drawing.
void StartPanDrag(Workspace& ws, int x, int y);
// The pointer is at (x, y): each pan step it has covered since the last step
// runs the pan command of its direction, the circuit following the pointer.
void DragPanTo(Workspace& ws, int x, int y);
// The middle button came up.
void EndPanDrag(Workspace& ws);

}  // namespace vorn
