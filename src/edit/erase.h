// "Effacer": removing components, and the lines attached to them, one click at a time.
#pragma once

#include <cstdint>

#include "workspace/workspace.h"

namespace vorn {

// Removes each component the user clicks until the user cancels.
void EraseComponents(Workspace& ws);

// Removes one record of the given pick kind with every line attached to it,
// and renumbers the line ends of the records behind it. A valve takes its two
// actuators along.
void EraseComponent(Circuit& c, std::uint8_t kind, std::int16_t index);

}  // namespace vorn
