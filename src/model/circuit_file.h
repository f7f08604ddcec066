// The circuit file: a little-endian dump of the thirteen tables, a header of
// counts followed by the records in use, byte for byte as they are held.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/circuit.h"
#include "model/table_info.h"

namespace vorn {

// Thirteen i16 counts and two spare words.
inline constexpr std::size_t CircuitFileHeaderSize = 30;

// The longest file that can hold meaningful bytes: the header and every table
// full. Bytes behind the announced records are ignored, so reading stops here;
// a part of the file that follows the tables grows it by its own largest size.
inline constexpr std::size_t MaxCircuitFileBytes = [] {
  std::size_t n = CircuitFileHeaderSize;
  for (const TableInfo& t : Tables) n += static_cast<std::size_t>(t.capacity) * t.recordSize;
  return n;
}();

// Why a file longer than any circuit file is refused where it is refused
// before it is read (the web page, which would otherwise keep it whole).
std::string TooLargeCircuitFileText();

// The exact bytes of the circuit file for c.
std::vector<std::uint8_t> SerializeCircuit(const Circuit& c);

// Reads a whole file image into `into` and checks that every count, reference
// and length in it stays inside its table or record. Returns the error text of
// a rejected file; `into` may then be partly overwritten, so callers pass a copy
// of their circuit and adopt it only on success. Slots above the new counts keep
// what `into` held.
std::optional<std::string> ParseCircuit(std::span<const std::uint8_t> bytes, Circuit& into);

// All or nothing: `c` changes only when the whole file was read and is valid.
std::optional<std::string> LoadCircuitFile(const std::string& path, Circuit& c);

// Writes a temporary file next to `path` and renames it over `path` once it is
// complete and on disk, so a failed save leaves the previous file as it was.
std::optional<std::string> SaveCircuitFile(const std::string& path, const Circuit& c);

}  // namespace vorn
