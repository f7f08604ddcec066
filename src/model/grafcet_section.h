// The section "GRAF" of the extension block, which holds the circuit's
// GRAFCET (model/grafcet.h). An older version would run the circuit without
// its control part, so the section must be understood (flags 1), and it
// brought format 4. Its data, little-endian:
//   steps        u8   1 to 64
//   transitions  u8   0 to 64
// then each step, in the chart's order:
//   number       u16  0 to 999, no two steps alike
//   initial      u8   0 or 1
//   actions      u8   0 to 4, then each action:
//     length     u8   1 to 64, then as many bytes of UTF-8 (no zero byte,
//                     no line break)
// then each transition, in the chart's order:
//   number       u16  0 to 999, no two transitions alike
//   before       u8   1 to 8, then as many steps it leaves: their places in
//                     the list of steps, u8 each, 1 to steps, each once
//   after        u8   1 to 8, then as many steps it enters, the same way
//   receptivity  u8   its length, 0 to 64, then as many bytes of UTF-8
// A receptivity is kept as it was typed, even when it does not parse: the
// chart shows it in red, and unfinished work can be saved. Every field has
// one writing, so that a file read and written again keeps its bytes; a
// circuit without a step writes no section.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "model/circuit.h"
#include "model/extension_block.h"

namespace vorn {

inline constexpr SectionTag GrafcetTag{'G', 'R', 'A', 'F'};

// The section of c's GRAFCET; nothing when it has no step.
std::optional<ExtensionSection> GrafcetSection(const Circuit& c);

// Puts the chart of the section's data into `into` (all of it replaced, its
// run state cleared). Returns the whole French text of a refused file: data
// not in the form above.
std::optional<std::string> ReadGrafcet(std::span<const std::uint8_t> data, Grafcet& into);

}  // namespace vorn
