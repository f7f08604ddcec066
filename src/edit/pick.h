// Asking the user to point at a component: candidates are marked, the cursor
// turns into a hand near one, and a left click close enough picks it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "workspace/workspace.h"

namespace vorn {

// Input modes of a pick.
namespace pickmode {
inline constexpr std::uint8_t Erase = 9;  // also the palette: every component and line
inline constexpr std::uint8_t Run = 12;   // manual valves, control elements, the clock
inline constexpr std::uint8_t Move = 20;  // every component, no lines
}  // namespace pickmode

struct PickResult {
  std::uint8_t kind;   // a pick:: code; pick::None when cancelled, pick::Clock for the clock
  std::int16_t index;  // 1-based record index; 0 when cancelled

  bool operator==(const PickResult&) const = default;
};

// What a pick returns for the clock of run mode, with an index no record has.
inline constexpr PickResult ClockPick{pick::Clock, 255};

PickResult PickComponent(Workspace& ws, std::uint8_t mode, Rgb markerColour);

// The same, the keyboard choosing among `targets` too: the next or the
// previous run key moves the input state's marker along them, drawn as an
// inverted frame while the pick waits and erased before anything else is
// drawn, and the click key returns the one marked as a click on it would.
PickResult PickComponent(Workspace& ws, std::uint8_t mode, Rgb markerColour,
                         std::span<const PickResult> targets);

// The component a click at pixel (x, y) of the drawing is on, found without
// waiting as a pick finds one (the same order, radius and floors); lines and
// texts, which have no properties, are not tried. Nothing when the click is
// on no component.
std::optional<PickResult> PartAt(const Workspace& ws, int x, int y);

// Draws the keyboard's frame around `target`, inverted: drawn again at the
// same place, it is gone.
void DrawKeyboardFrame(Workspace& ws, PickResult target);

}  // namespace vorn
