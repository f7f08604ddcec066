// Asking the user for a position while an inverted outline follows the mouse.
#pragma once

#include <cstdint>

#include "app/workspace.h"

namespace vorn {

namespace outline {
inline constexpr std::uint8_t Cylinder = 0;
inline constexpr std::uint8_t Valve = 1;
inline constexpr std::uint8_t ControlElement = 7;
inline constexpr std::uint8_t Text = 17;
inline constexpr std::uint8_t LogicCell = 18;
inline constexpr std::uint8_t Cancelled = 19;
}  // namespace outline

struct DragResult {
  std::int16_t x;  // the pointer's pixel position, used as circuit coordinates
  std::int16_t y;
  std::uint8_t kind;  // the outline kind passed in, or outline::Cancelled

  bool operator==(const DragResult&) const = default;
};

DragResult DragOutline(Workspace& ws, std::uint8_t outlineKind);

}  // namespace vorn
