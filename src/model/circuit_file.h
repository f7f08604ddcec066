// The circuit file: a little-endian dump of the thirteen tables, a header of
// counts followed by the records in use, byte for byte as they are held; then,
// only when the circuit needs it, the extension block (model/extension_block.h)
// with the parts' names, their settings, the GRAFCET and the sections of later
// versions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/circuit.h"
#include "model/extension_block.h"

namespace vorn {

// Thirteen i16 counts and two spare words.
inline constexpr std::size_t CircuitFileHeaderSize = 30;

// The longest file that can hold meaningful bytes: every table full, then the
// largest extension block, 48,790 + 1,048,576 = 1,097,366 bytes. Bytes behind
// the records and the block are ignored, so reading stops here.
std::size_t MaxCircuitFileSize();

// Why a file longer than any circuit file is refused where it is refused
// before it is read (the web page, which would otherwise keep it whole).
std::string TooLargeCircuitFileText();

// What a file holds that neither the circuit nor its kept sections keep: the
// header's two spare words and the bytes a reader ignores, after the records
// or after the block. A copy of a file that must lose nothing (the JSON form)
// carries them; the program writes the spare words as zeros and nothing after.
struct FileLeftovers {
  std::array<std::uint16_t, 2> spare{};
  std::vector<std::uint8_t> trailing;

  bool operator==(const FileLeftovers&) const = default;
};

// The exact bytes of the circuit file for c: the tables, then a block when c
// has names, settings or a GRAFCET or `kept` has sections, then the leftovers when given.
std::vector<std::uint8_t> SerializeCircuit(const Circuit& c, const KeptSections& kept = {},
                                           const FileLeftovers* leftovers = nullptr);

// Reads a whole file image into `into` and checks that every count, reference
// and length in it stays inside its table or record, and that its extension
// block is whole and holds nothing this version must understand but does not,
// and that every part of a kind with a setting holds one in its range.
// Returns the error text of a rejected file; `into` may then be partly
// overwritten, so callers pass a copy of their circuit and adopt it only on
// success. Slots above the new counts keep what `into` held, but for their
// names, settings and run state, which are cleared; the GRAFCET is the
// file's, or none. The sections this version
// does not know go to `kept`, what else the file holds to `leftovers`.
std::optional<std::string> ParseCircuit(std::span<const std::uint8_t> bytes, Circuit& into,
                                        KeptSections* kept = nullptr,
                                        FileLeftovers* leftovers = nullptr);

// The format of a file with these contents: 1 without a block, else the
// block's (model/extension_block.h).
int FileFormat(const Circuit& c, const KeptSections& kept);

// All or nothing: `c` and `kept` change only when the whole file was read and
// is valid.
std::optional<std::string> LoadCircuitFile(const std::string& path, Circuit& c,
                                           KeptSections* kept = nullptr);

// Writes a temporary file next to `path` and renames it over `path` once it is
// complete and on disk, so a failed save leaves the previous file as it was.
std::optional<std::string> SaveCircuitFile(const std::string& path, const Circuit& c,
                                           const KeptSections& kept = {});

}  // namespace vorn
