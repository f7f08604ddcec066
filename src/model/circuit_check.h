// Checks that a circuit's counts and cross-references stay inside the tables
// and records they name, so that no later loop or lookup can leave them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "model/table_info.h"

namespace vorn {

// "Fichier de circuit invalide : " followed by what is wrong.
std::string InvalidFileText(const std::string& what);

// Counts in file order. Returns what is wrong, in French, or nothing.
std::optional<std::string> CheckCounts(std::span<const std::int16_t, TableCount> counts);

// The records in use: line ends, actuator indexes, vertex counts, sequencer
// steps, text lengths, and the counts themselves.
std::optional<std::string> CheckRecords(const Circuit& c);

}  // namespace vorn
