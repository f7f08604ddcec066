// "Circuit de Puissance" and "Circuit de Commande": drawing the lines that
// join the attachment points of one circuit.
#pragma once

#include "app/workspace.h"

namespace vorn {

// Draws lines of the power circuit (power true) or of the control circuit
// until the user cancels or the line table is full.
void DrawLines(Workspace& ws, bool power);

}  // namespace vorn
