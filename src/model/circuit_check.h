// Checks that a circuit's counts and cross-references stay inside the tables
// and records they name, so that no later loop or lookup can leave them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "model/circuit.h"

namespace vorn {

// Counts in file order. Returns what is wrong, in French, or nothing.
std::optional<std::string> CheckCounts(std::span<const std::int16_t, TableCount> counts);

// The records in use: line ends, actuator indexes, vertex counts, sequencer
// steps, text lengths, and the counts themselves.
std::optional<std::string> CheckRecords(const Circuit& c);

// The points a line end of the given kind may name, or nothing for a kind that
// names no table (pick::None included). The range is inclusive.
struct PointRange {
  int first;
  int last;
};
std::optional<PointRange> AttachablePoints(std::uint8_t pickKind);

}  // namespace vorn
