// Asking the user for a position while an inverted outline follows the mouse.
#pragma once

#include <cstdint>

#include "model/outline_codes.h"
#include "workspace/workspace.h"

namespace vorn {

struct DragResult {
  // The pointer's pixel position, used as circuit coordinates; a finger's
  // pixel divided by the zoom.
  std::int16_t x;
  std::int16_t y;
  std::uint8_t kind;  // the outline kind passed in, or outline::Cancelled

  bool operator==(const DragResult&) const = default;
};

DragResult DragOutline(Workspace& ws, std::uint8_t outlineKind);

// The outline of record `index` of the table of pick kind `kind`, as its
// kind has it: a logic cell's, a timer's, a flow control's or a counter's
// own, else the one of its table.
std::uint8_t OutlineOfPart(const Circuit& c, std::uint8_t kind, int index);

}  // namespace vorn
