// Whether a kind of part has a drawer of its own: the render layer's half of
// the checklist a new kind of part goes through (src/LAYERS.md), which a test
// walks for every kind the model's descriptors name. A code without a row is
// still drawn, the way a file's unknown codes always were.
#pragma once

#include <cstdint>

namespace vorn {

// A row in the control elements' drawers.
bool HasElementDrawer(std::uint8_t elementKind);
// A row in the valves' cells, or a symbol of its own (the flow control).
bool HasValveCells(std::uint8_t valveType);
// A cylinder is drawn from its descriptor's symbol parts: a kind has a drawer
// when the descriptors hold its row and its symbol is drawn.
bool HasCylinderDrawer(std::uint8_t cylinderKind);

}  // namespace vorn
