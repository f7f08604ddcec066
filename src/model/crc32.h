// CRC-32 as zlib and PNG compute it (reflected polynomial 0xEDB88320, start
// and final value all ones): the checksum of the circuit file's extension
// sections, which any tool can check with a library it already has.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace vorn {

namespace detail {
constexpr std::array<std::uint32_t, 256> Crc32Table() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
inline constexpr std::array<std::uint32_t, 256> Crc32Rows = Crc32Table();
}  // namespace detail

constexpr std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (const std::uint8_t b : bytes) c = detail::Crc32Rows[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

}  // namespace vorn
