// The properties of one part, which a double click on it opens while no tool
// runs (a long press with a finger): a dialog "Propriétés" with its name, and
// one change of the circuit for the history when OK changes anything. A part
// with a setting (a timer's delay, a counter's preset, a flow control's
// slowdown) has a field for it after the name, which takes a whole number of
// its range; the dialog then stays open over a refusal.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "model/circuit.h"
#include "model/part_settings.h"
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
// part takes or cancels. A refused name of a part without a setting is said
// in a message and the dialog comes again with what was typed; with a
// setting, the message shows over the dialog, which stays open. Does nothing
// while a tool runs.
void OpenPropertiesAt(Workspace& ws, int x, int y);

// Within the tool that placed a part, as part of the same change: when the
// record a table has more than in `before` (the counts as the tool began) is
// a part with a setting, the part is drawn and its properties asked. A cancel
// keeps the part with the setting it was placed with.
void AskPropertiesOfPlacedPart(Workspace& ws, const std::array<std::int16_t, TableCount>& before);

// The whole number typed for setting `s`, blanks around it allowed; nothing
// for a text that is not one or a value out of its range.
std::optional<std::uint16_t> TypedSetting(const SettingInfo& s, std::string_view typed);

}  // namespace vorn
