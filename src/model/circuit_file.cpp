#include "model/circuit_file.h"

#include <cstring>
#include <memory>

#include "model/circuit_check.h"
#include "model/file_io.h"
#include "model/table_info.h"

namespace vorn {

namespace {

std::string Invalid(const std::string& what) {
  return "Fichier de circuit invalide : " + what;
}

std::size_t RecordBytes(std::span<const std::int16_t, TableCount> counts) {
  std::size_t n = 0;
  for (std::size_t t = 0; t < counts.size(); ++t)
    n += static_cast<std::size_t>(counts[t]) * Tables[t].recordSize;
  return n;
}

}  // namespace

std::string TooLargeCircuitFileText() {
  const std::string most = std::to_string(MaxCircuitFileBytes);
  return Invalid("plus de " + most + " octets (" + most + " au plus)");
}

std::vector<std::uint8_t> SerializeCircuit(const Circuit& c) {
  const auto counts = CircuitCounts(c);
  std::vector<std::uint8_t> out(CircuitFileHeaderSize + RecordBytes(counts), 0);
  for (std::size_t t = 0; t < counts.size(); ++t) {
    const auto v = static_cast<std::uint16_t>(counts[t]);
    out[2 * t] = static_cast<std::uint8_t>(v & 0xFF);
    out[2 * t + 1] = static_cast<std::uint8_t>(v >> 8);
  }
  // Bytes 26 .. 29, the two spare words, stay 0.
  std::size_t at = CircuitFileHeaderSize;
  c.ForEachTable([&](const auto& table) {
    const std::size_t n = static_cast<std::size_t>(table.count) * sizeof(table.slot[0]);
    if (n != 0) std::memcpy(out.data() + at, &table.slot[1], n);
    at += n;
  });
  return out;
}

std::optional<std::string> ParseCircuit(std::span<const std::uint8_t> bytes, Circuit& into) {
  // A file too short for its header is as truncated as one too short for its records.
  if (bytes.size() < CircuitFileHeaderSize) return std::string(EndOfFileText);
  std::array<std::int16_t, TableCount> counts{};
  for (std::size_t t = 0; t < counts.size(); ++t)
    counts[t] = static_cast<std::int16_t>(bytes[2 * t] | (bytes[2 * t + 1] << 8));
  if (auto bad = CheckCounts(counts)) return Invalid(*bad);
  if (bytes.size() < CircuitFileHeaderSize + RecordBytes(counts)) return std::string(EndOfFileText);

  std::size_t at = CircuitFileHeaderSize;
  std::size_t t = 0;
  into.ForEachTable([&](auto& table) {
    table.count = counts[t++];
    const std::size_t n = static_cast<std::size_t>(table.count) * sizeof(table.slot[0]);
    if (n != 0) std::memcpy(&table.slot[1], bytes.data() + at, n);
    at += n;
  });
  if (auto bad = CheckRecords(into)) return Invalid(*bad);
  return std::nullopt;
}

std::optional<std::string> LoadCircuitFile(const std::string& path, Circuit& c) {
  std::vector<std::uint8_t> bytes;
  if (auto error = ReadFileBytes(path, MaxCircuitFileBytes, bytes)) return error;
  // On the heap: a circuit is tens of kilobytes.
  auto loaded = std::make_unique<Circuit>(c);
  if (auto error = ParseCircuit(bytes, *loaded)) return error;
  c = *loaded;
  return std::nullopt;
}

std::optional<std::string> SaveCircuitFile(const std::string& path, const Circuit& c) {
  return WriteFileAtomically(path, SerializeCircuit(c));
}

}  // namespace vorn
