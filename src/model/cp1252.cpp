#include "model/cp1252.h"

#include <array>
#include <cstdint>

namespace vorn {

namespace {

// 0x80 .. 0x9F, the only bytes that differ from Latin-1. The five bytes
// Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the
// C1 control of the same number, as Windows itself converts them: a label
// holding such a byte then survives a trip through UTF-8 unchanged, which
// U+FFFD would not allow.
constexpr std::array<char32_t, 32> High{{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
}};

constexpr char Unknown = '?';

}  // namespace

std::optional<std::uint8_t> Cp1252ByteOf(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<std::uint8_t>(cp);
  for (std::size_t i = 0; i < High.size(); ++i)
    if (High[i] == cp) return static_cast<std::uint8_t>(0x80 + i);
  return std::nullopt;
}

std::optional<char32_t> NextUtf8CodePoint(std::string_view utf8, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(utf8[k]); };
  const std::uint8_t lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  // The length of the sequence and the range its second byte must fall in,
  // which rules out overlong forms, surrogates and values above U+10FFFF.
  int length = 0;
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
  char32_t cp = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  }
  std::size_t next = i + 1;
  bool complete = length != 0;
  for (int k = 1; complete && k < length; ++k, ++next) {
    if (next >= utf8.size() || byte(next) < low || byte(next) > high) {
      complete = false;
      break;
    }
    cp = (cp << 6) | (byte(next) & 0x3F);
    low = 0x80;
    high = 0xBF;
  }
  i = next;
  if (!complete) return std::nullopt;
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    // A broken sequence yields one "?" for its valid beginning; the byte that
    // broke it starts over.
    const std::optional<char32_t> cp = NextUtf8CodePoint(utf8, i);
    const std::optional<std::uint8_t> b = cp ? Cp1252ByteOf(*cp) : std::nullopt;
    out += b ? static_cast<char>(*b) : Unknown;
  }
  return out;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char ch : bytes) {
    const auto b = static_cast<std::uint8_t>(ch);
    AppendUtf8(out, b >= 0x80 && b < 0xA0 ? High[b - 0x80] : char32_t{b});
  }
  return out;
}

}  // namespace vorn
