// "Exécuter": running the circuit step by step on the drawing.
#pragma once

#include "app/workspace.h"

namespace vorn {

// Operates the devices the user clicks and advances time at each click on
// the clock, until the user cancels.
void RunMode(Workspace& ws);

}  // namespace vorn
