#include "model/circuit_file.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "model/circuit_check.h"
#include "model/file_io.h"
#include "model/grafcet_section.h"
#include "model/names_section.h"
#include "model/part_names.h"
#include "model/settings_section.h"
#include "model/table_info.h"

namespace vorn {

namespace {

// Counts must not be negative here: the cast would turn -1 into a huge size.
std::size_t RecordBytes(std::span<const std::int16_t, TableCount> counts) {
  std::size_t n = 0;
  for (std::size_t t = 0; t < counts.size(); ++t)
    n += static_cast<std::size_t>(counts[t]) * Tables[t].recordSize;
  return n;
}

// The sections this version reads itself.
constexpr std::array<SectionTag, 3> KnownTags{GrafcetTag, NamesTag, SettingsTag};

// The sections of the block of c: its GRAFCET, its names, its settings and
// the kept ones, in tag order.
std::vector<ExtensionSection> BlockSections(const Circuit& c, const KeptSections& kept) {
  std::vector<ExtensionSection> sections = kept;
  if (std::optional<ExtensionSection> chart = GrafcetSection(c)) sections.push_back(*chart);
  if (std::optional<ExtensionSection> names = NamesSection(c)) sections.push_back(*names);
  if (std::optional<ExtensionSection> settings = SettingsSection(c)) sections.push_back(*settings);
  std::stable_sort(sections.begin(), sections.end(),
                   [](const auto& a, const auto& b) { return a.tag < b.tag; });
  return sections;
}

// Whether a section this version reads has the flags and format its tag
// brought; the text of the refusal otherwise.
std::optional<std::string> CheckKnownHeader(const ExtensionSection& s, bool mustUnderstand,
                                            int format) {
  if (s.format == format && s.mustUnderstand == mustUnderstand) return std::nullopt;
  return InvalidFileText("bloc d'extension : section " + TagText(s.tag) + " : format " +
                         std::to_string(s.format) + ", indicateurs " +
                         std::to_string(s.mustUnderstand ? 1 : 0) + " (format " +
                         std::to_string(format) + ", indicateurs " +
                         std::to_string(mustUnderstand ? 1 : 0) + " attendus)");
}

// Puts the block's sections where they belong: the GRAFCET, the names and
// the settings into the circuit, the sections this version does not know into `kept`. A
// section a reader must understand and this one does not makes the file
// unreadable here.
std::optional<std::string> TakeSections(std::vector<ExtensionSection>& sections, Circuit& into,
                                        KeptSections& kept) {
  if (auto refused = RefusalOfUnknownSections(sections, KnownTags, CurrentFormat)) return refused;
  for (ExtensionSection& s : sections) {
    if (s.tag == GrafcetTag) {
      if (auto bad = CheckKnownHeader(s, true, GrafcetFormat)) return bad;
      if (auto bad = ReadGrafcet(s.data, into.grafcet)) return bad;
    } else if (s.tag == NamesTag) {
      if (auto bad = CheckKnownHeader(s, false, NamesFormat)) return bad;
      if (auto bad = ReadNames(s.data, into))
        return InvalidFileText("bloc d'extension : section NAME : " + *bad);
    } else if (s.tag == SettingsTag) {
      if (auto bad = CheckKnownHeader(s, true, SettingsFormat)) return bad;
      if (auto bad = ReadSettings(s.data, into)) return bad;
    } else {
      kept.push_back(std::move(s));
    }
  }
  return std::nullopt;
}

}  // namespace

std::size_t MaxCircuitFileSize() {
  std::size_t n = CircuitFileHeaderSize;
  for (const TableInfo& t : Tables) n += static_cast<std::size_t>(t.capacity) * t.recordSize;
  return n + MaxExtensionBlockSize;
}

std::string TooLargeCircuitFileText() {
  const std::string most = std::to_string(MaxCircuitFileSize());
  return InvalidFileText("plus de " + most + " octets (" + most + " au plus)");
}

std::vector<std::uint8_t> SerializeCircuit(const Circuit& c, const KeptSections& kept,
                                           const FileLeftovers* leftovers) {
  const auto counts = CircuitCounts(c);
  std::vector<std::uint8_t> out(CircuitFileHeaderSize + RecordBytes(counts), 0);
  for (std::size_t t = 0; t < counts.size(); ++t) {
    const auto v = static_cast<std::uint16_t>(counts[t]);
    out[2 * t] = static_cast<std::uint8_t>(v & 0xFF);
    out[2 * t + 1] = static_cast<std::uint8_t>(v >> 8);
  }
  // Bytes 26 .. 29, the two spare words, stay 0 unless a copy keeps them.
  if (leftovers)
    for (std::size_t w = 0; w < 2; ++w) {
      out[26 + 2 * w] = static_cast<std::uint8_t>(leftovers->spare[w] & 0xFF);
      out[27 + 2 * w] = static_cast<std::uint8_t>(leftovers->spare[w] >> 8);
    }
  std::size_t at = CircuitFileHeaderSize;
  c.ForEachTable([&](const auto& table) {
    const std::size_t n = static_cast<std::size_t>(table.count) * sizeof(table.slot[0]);
    if (n != 0) std::memcpy(out.data() + at, &table.slot[1], n);
    at += n;
  });
  const std::vector<ExtensionSection> sections = BlockSections(c, kept);
  if (!sections.empty()) AppendExtensionBlock(out, sections);
  if (leftovers) out.insert(out.end(), leftovers->trailing.begin(), leftovers->trailing.end());
  return out;
}

std::optional<std::string> ParseCircuit(std::span<const std::uint8_t> bytes, Circuit& into,
                                        KeptSections* kept, FileLeftovers* leftovers) {
  // A file too short for its header is as truncated as one too short for its records.
  if (bytes.size() < CircuitFileHeaderSize) return std::string(EndOfFileText);
  std::array<std::int16_t, TableCount> counts{};
  for (std::size_t t = 0; t < counts.size(); ++t)
    counts[t] = static_cast<std::int16_t>(bytes[2 * t] | (bytes[2 * t + 1] << 8));
  if (auto bad = CheckCounts(counts)) return InvalidFileText(*bad);
  const std::size_t recordsEnd = CircuitFileHeaderSize + RecordBytes(counts);
  if (bytes.size() < recordsEnd) return std::string(EndOfFileText);

  std::size_t at = CircuitFileHeaderSize;
  std::size_t t = 0;
  into.ForEachTable([&](auto& table) {
    table.count = counts[t++];
    table.extra = {};
    const std::size_t n = static_cast<std::size_t>(table.count) * sizeof(table.slot[0]);
    if (n != 0) std::memcpy(&table.slot[1], bytes.data() + at, n);
    at += n;
  });
  if (auto bad = CheckRecords(into)) return InvalidFileText(*bad);

  const std::span<const std::uint8_t> rest = bytes.subspan(recordsEnd);
  std::vector<ExtensionSection> sections;
  std::size_t blockSize = 0;
  if (StartsExtensionBlock(rest))
    if (auto bad = ReadExtensionBlock(rest, sections, blockSize)) return bad;
  // A file without a section GRAF has no chart, whatever `into` held.
  into.grafcet = Grafcet{};
  KeptSections unknown;
  if (auto bad = TakeSections(sections, into, unknown)) return bad;
  // Checked once every section is read: a timer or a flow control without its
  // entry, or an old file's stray code, is no part this version can run.
  if (auto bad = CheckSettings(into)) return InvalidFileText(*bad);
  if (kept) *kept = std::move(unknown);
  if (leftovers) {
    leftovers->spare = {static_cast<std::uint16_t>(bytes[26] | (bytes[27] << 8)),
                        static_cast<std::uint16_t>(bytes[28] | (bytes[29] << 8))};
    const std::span<const std::uint8_t> after = rest.subspan(blockSize);
    leftovers->trailing.assign(after.begin(), after.end());
  }
  return std::nullopt;
}

int FileFormat(const Circuit& c, const KeptSections& kept) {
  const std::vector<ExtensionSection> sections = BlockSections(c, kept);
  return sections.empty() ? TablesOnlyFormat : BlockFormat(sections);
}

std::optional<std::string> LoadCircuitFile(const std::string& path, Circuit& c,
                                           KeptSections* kept) {
  std::vector<std::uint8_t> bytes;
  if (auto error = ReadFileBytes(path, MaxCircuitFileSize(), bytes)) return error;
  // On the heap: a circuit is tens of kilobytes.
  auto loaded = std::make_unique<Circuit>(c);
  KeptSections sections;
  if (auto error = ParseCircuit(bytes, *loaded, &sections)) return error;
  c = *loaded;
  if (kept) *kept = std::move(sections);
  return std::nullopt;
}

std::optional<std::string> SaveCircuitFile(const std::string& path, const Circuit& c,
                                           const KeptSections& kept) {
  const std::vector<std::uint8_t> bytes = SerializeCircuit(c, kept);
  const std::size_t tables = CircuitFileHeaderSize + RecordBytes(CircuitCounts(c));
  // Kept sections next to the file's limit, and names added to them.
  if (bytes.size() - tables > MaxExtensionBlockSize)
    return "Le bloc d'extension dépasserait " + std::to_string(MaxExtensionBlockSize) +
           " octets : le fichier ne pourrait plus être lu";
  return WriteFileAtomically(path, bytes);
}

}  // namespace vorn
