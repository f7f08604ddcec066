// "Texte": one free text placed where the user clicks.
#pragma once

#include "workspace/workspace.h"

namespace vorn {

// Asks for the position, the text and its height, and appends the label.
// The caller checks beforehand that the text table has room.
void PlaceText(Workspace& ws);

}  // namespace vorn
