// Whether a kind of part has a rule of its own in the simulation: its half of
// the checklist a new kind of part goes through (src/LAYERS.md), which a test
// walks for every kind the model's descriptors name. A code without a row
// still follows the rule a file's unknown codes always followed.
#pragma once

#include <cstdint>

namespace vorn::sim {

// A row in the control elements' rules (the propagation).
bool HasElementRule(std::uint8_t elementKind);
// A row in the valves' rules (the power pass).
bool HasValveRule(std::uint8_t valveType);
// A cylinder moves by its descriptor's driven ports: a kind has a rule when
// the descriptors hold its row (no driven port: it never moves).
bool HasCylinderRule(std::uint8_t cylinderKind);

}  // namespace vorn::sim
