// The names of the parts: up to 16 characters beside each component's record
// ("1A", "a0", "Marche", "14M1", "Vérin A"), kept as Windows-1252 bytes like
// the texts of the drawing, typed and shown in UTF-8. Lines and texts have no
// name. Tables are named by their file index (model/circuit.h, table::).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/circuit.h"

namespace vorn {

// Whether the records of the table take a name.
bool TakesName(int table);

// The name of record `index` of `table` in Windows-1252, empty when it has
// none, when the table takes no name or when there is no such record.
std::string_view PartNameOf(const Circuit& c, int table, int index);
// The same in UTF-8, as a dialog shows it.
std::string PartNameUtf8(const Circuit& c, int table, int index);

// Why a name typed in UTF-8 cannot be given, in French, or nothing when it
// can. The empty name, which takes a name away, is always accepted.
std::optional<std::string> CheckPartName(std::string_view utf8);

// Gives record `index` of `table` the name (UTF-8), or takes its name away
// when the name is empty. A name CheckPartName refuses, a table without names
// and a record that does not exist are refused with a French text, and the
// circuit is left as it was.
std::optional<std::string> SetPartName(Circuit& c, int table, int index, std::string_view utf8);

// Whether a Windows-1252 byte may stand in a name: any character the drawing
// can show, but no control character.
constexpr bool NameByteAllowed(std::uint8_t b) {
  return b >= 0x20 && b != 0x7F && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D;
}
// Whether stored bytes make a name: 1 to 16 bytes NameByteAllowed accepts.
bool IsStoredName(std::span<const std::uint8_t> bytes);

// Puts bytes IsStoredName accepts as the name of a record that exists.
void StoreName(Circuit& c, int table, int index, std::span<const std::uint8_t> bytes);

// Whether any record in use has a name.
bool HasNames(const Circuit& c);

}  // namespace vorn
