// "Nouveau Composant": the palette of sample components and the placement of
// the one the user points at.
#pragma once

#include <string_view>

#include "render/primitives.h"
#include "workspace/workspace.h"

namespace vorn {

inline constexpr Rgb PaletteStatusColour = LightBlue;
inline constexpr std::string_view PaletteChoosePrompt =
    "<Nouveau Composant>   Pointez un composant";
inline constexpr std::string_view PalettePlacePrompt =
    "<Nouveau Composant>   Position du composant ?";
inline constexpr std::string_view UnreachableSwitchWarning =
    "Ce capteur fin de course ne semble pas pouvoir être actionné par un vérin existant  !";
inline constexpr std::string_view UnreachableSwitchCaption = "(pas) Vorn";
inline constexpr std::string_view StepCountPrompt = "Entrez le nombre d'étapes (2 à 8)";
inline constexpr std::string_view SequencerWarning =
    "Attention : les sorties du séquenceur doivent alimenter DIRECTEMENT les distributeurs "
    "(du fait d'un bug persistant)";

// Shows the palette, lets the user pick a sample and place a copy of it. The
// palette's samples and zoom never outlive the command; a cancel at either
// step creates nothing.
void NewComponent(Workspace& ws);

// The placing step of "Nouveau Composant" for sample `item` of the group of
// pick kind `kind`: the prompt, the outline that follows the pointer, and the
// copy of the sample where the user clicks; a cancel creates nothing.
void PlaceSample(Workspace& ws, std::uint8_t kind, int item);

// Whether a roller limit switch at (x, y) lies where the rod end of some
// cylinder can press it.
bool SwitchReachableByCylinder(const Circuit& c, float x, float y);

}  // namespace vorn
