// The section "NAME" of the extension block, which holds the parts' names.
// Its data is one entry per named record, in the order of the tables' file
// indexes and then of the records' numbers:
//   table   u8   the table's file index (a table whose records take a name)
//   index   u16  the record's number, 1 to the table's count
//   length  u8   1 to 16
//   name    length bytes of Windows-1252, no control character
// A reader that knows the section keeps only this form, so that a file read
// and written again keeps its bytes; a circuit without names writes no section.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/circuit.h"
#include "model/extension_block.h"

namespace vorn {

inline constexpr SectionTag NamesTag{'N', 'A', 'M', 'E'};

// The section of the names of c's records in use; nothing without names.
std::optional<ExtensionSection> NamesSection(const Circuit& c);

// Gives the records of `into` (whose counts are read) the names of the
// section's data; returns the French text of data not in the form above.
std::optional<std::string> ReadNames(std::span<const std::uint8_t> data, Circuit& into);

}  // namespace vorn
