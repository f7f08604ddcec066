// Asking the user for a position while an inverted outline follows the mouse.
#pragma once

#include <cstdint>

#include "workspace/workspace.h"

namespace vorn {

// What follows the mouse: the pick kind of the component being placed, or
// one of the two codes after the pick kinds. Kinds without an outline of
// their own get a cross.
namespace outline {
inline constexpr std::uint8_t Cylinder = pick::Cylinder;
inline constexpr std::uint8_t Valve = pick::Valve;
inline constexpr std::uint8_t ControlElement = pick::ControlElement;  // a contact element
inline constexpr std::uint8_t Text = pick::TextLabel;
inline constexpr std::uint8_t LogicCell = 18;
inline constexpr std::uint8_t Cancelled = 19;  // returned by a cancelled drag
}  // namespace outline

struct DragResult {
  std::int16_t x;  // the pointer's pixel position, used as circuit coordinates
  std::int16_t y;
  std::uint8_t kind;  // the outline kind passed in, or outline::Cancelled

  bool operator==(const DragResult&) const = default;
};

DragResult DragOutline(Workspace& ws, std::uint8_t outlineKind);

}  // namespace vorn
