// The extension block of the circuit file: what the thirteen tables cannot
// hold goes after their records, never inside them, so that any reader of the
// tables alone still reads them exactly and ignores the rest. A circuit that
// needs nothing more writes no block, and its file is the tables alone.
//
// The block, little-endian like the tables:
//   marker    8 bytes  89 56 52 4E 0D 0A 1A 0A  (\x89 "VRN" CR LF ^Z LF)
//   format    u16      the newest format its sections need: the largest of 2
//                      and their formats
//   sections  u16      how many follow, at least one
//   check     u32      CRC-32 of the format and section count (4 bytes)
// then each section:
//   tag       4 bytes  'A'..'Z', '0'..'9': what it holds, one layout per tag;
//                      the sections come in the order of their tags, each once
//   flags     u16      0: a reader that does not know the tag keeps the section
//                      as it is and writes it back unchanged; 1: such a reader
//                      must refuse the file
//   format    u16      the format that brought the tag, which a reader must know
//                      to understand it
//   length    u32      the bytes of data
//   data      length bytes
//   check     u32      CRC-32 of the section from its tag to the end of its data
// The whole block is at most MaxExtensionBlockSize bytes. Bytes after the
// block, like bytes after the records that do not begin with the marker, are
// ignored.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vorn {

// The versions of the circuit file. Each keeps a sample file in tests/data.
inline constexpr int TablesOnlyFormat = 1;  // the thirteen tables
inline constexpr int NamesFormat = 2;       // the extension block, and the parts' names in it
inline constexpr int SettingsFormat = 3;    // the settings of timers, counters and flow controls
inline constexpr int GrafcetFormat = 4;     // the circuit's GRAFCET
inline constexpr int CurrentFormat = GrafcetFormat;

inline constexpr std::array<std::uint8_t, 8> ExtensionMarker{0x89, 'V',  'R',  'N',
                                                             0x0D, 0x0A, 0x1A, 0x0A};
inline constexpr std::size_t ExtensionHeaderSize = 16;
inline constexpr std::size_t SectionHeaderSize = 12;
inline constexpr std::size_t SectionOverhead = SectionHeaderSize + 4;
// A bound for every reader, so that a file can be read whole without knowing
// what it holds: 1 MiB.
inline constexpr std::size_t MaxExtensionBlockSize = 1u << 20;

using SectionTag = std::array<char, 4>;

struct ExtensionSection {
  SectionTag tag{};
  bool mustUnderstand = false;
  std::uint16_t format = 0;
  std::vector<std::uint8_t> data;

  bool operator==(const ExtensionSection&) const = default;
};

// The sections of a file that this version does not know, in file order: a
// circuit loaded with them saves them back unchanged. They are not part of
// the circuit (nothing here can change them), so they stay beside it.
using KeptSections = std::vector<ExtensionSection>;

// Whether the bytes after the records begin with the block's marker.
bool StartsExtensionBlock(std::span<const std::uint8_t> rest);

// Reads the block `rest` begins with: its sections, in file order, and its
// size. Checks everything its layout says (checks, lengths, tags, order,
// flags, the format); returns the French text of a damaged block.
std::optional<std::string> ReadExtensionBlock(std::span<const std::uint8_t> rest,
                                              std::vector<ExtensionSection>& sections,
                                              std::size_t& size);

// What a reader of format `readerFormat` that understands the sections of
// tags `known` says of a block of `sections`: nothing when it may read on,
// else why it refuses the file. Of the sections it must understand but does
// not, the newest speaks: a format above the reader's comes from a later
// version ("Ce fichier vient d'une version plus récente de Vorn..."), any
// other is damage.
std::optional<std::string> RefusalOfUnknownSections(std::span<const ExtensionSection> sections,
                                                    std::span<const SectionTag> known,
                                                    int readerFormat);

// The format a block of these sections announces.
int BlockFormat(std::span<const ExtensionSection> sections);

// Appends the block of `sections`, which are sorted by tag, to a file image.
void AppendExtensionBlock(std::vector<std::uint8_t>& out,
                          std::span<const ExtensionSection> sections);

// "NAME", for messages.
std::string TagText(const SectionTag& tag);

}  // namespace vorn
