// "Effacer": removing components, and the lines attached to them, one click at a time.
#pragma once

#include "app/workspace.h"

namespace vorn {

// Removes each component the user clicks until the user cancels.
void EraseComponents(Workspace& ws);

}  // namespace vorn
