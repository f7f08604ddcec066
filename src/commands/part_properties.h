// The properties of one part, which a double click on it opens while no tool
// runs (a long press with a finger): a dialog "Propriétés" with its name, and
// one change of the circuit for the history when OK changes anything.
#pragma once

#include <string_view>

#include "workspace/workspace.h"

namespace vorn {

inline constexpr std::string_view PropertiesCaption = "Propriétés";
inline constexpr std::string_view NamePrompt = "Nom :";
// A valve's dialog names its two actuators too.
inline constexpr std::string_view LeftActuatorPrompt = "Actionneur gauche :";
inline constexpr std::string_view RightActuatorPrompt = "Actionneur droit :";
// The caption of the message that refuses what was typed.
inline constexpr std::string_view PropertiesRefusedCaption = "(pas) Vorn";

// A double click or a long press at pixel (x, y) of the drawing: opens the
// properties of the component there, if any, until the user gives values the
// part takes (each refusal is said in a message and the dialog comes again
// with what was typed) or cancels. Does nothing while a tool runs.
void OpenPropertiesAt(Workspace& ws, int x, int y);

}  // namespace vorn
