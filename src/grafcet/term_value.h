// The value of a receptivity (or an action's condition) in a run: its names
// read the circuit's parts as they are, its step variables the chart's
// situation, and its edges the parts' readings as this time step began
// against those of the time step before.
#pragma once

#include <array>
#include <cstdint>

#include "grafcet/expression.h"
#include "model/circuit.h"

namespace vorn {

using PartBits = std::array<std::uint8_t, grafcetlimit::ReadingBits / 8>;

struct ValueContext {
  const Circuit& c;
  const PartBits& before;  // the readings of the time step before (GrafcetRunState::readBefore)
  const PartBits& now;     // those of this time step, taken as it began
  // Whether an edge can be true: only the first clearing of a time step
  // sees it; the clearings that follow in the same time step come after the
  // event and find it gone.
  bool edges = true;
};

bool ValueOf(const Expression& e, const ValueContext& context);

}  // namespace vorn
