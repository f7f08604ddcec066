// "Déplacer": moving a component, its attached line ends following it.
#pragma once

#include "app/workspace.h"

namespace vorn {

// One pick and one move; a cancel sets RightButton, which ends the command.
void MoveOnce(Workspace& ws);

}  // namespace vorn
