// Conversion between UTF-8 (the program's own strings, the Qt boundary) and
// Windows-1252 (the bytes text labels are stored, drawn and exported in).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorn {

// The byte that stands for a character in Windows-1252, or nothing for a
// character it cannot represent. The C1 controls U+0081, U+008D, U+008F,
// U+0090 and U+009D are the five bytes Windows-1252 leaves undefined.
std::optional<std::uint8_t> Cp1252ByteOf(char32_t cp);

// Reads the character that starts at utf8[i] (i < size) and moves i past it;
// a malformed sequence gives nothing, with i past its valid beginning.
std::optional<char32_t> NextUtf8CodePoint(std::string_view utf8, std::size_t& i);

// Characters Windows-1252 cannot represent become "?", and so does each
// malformed UTF-8 sequence.
std::string Utf8ToCp1252(std::string_view utf8);

// Appends the UTF-8 bytes of a character (at most U+10FFFF).
void AppendUtf8(std::string& out, char32_t cp);

// Every byte has a meaning, so any byte string converts and converts back
// unchanged.
std::string Cp1252ToUtf8(std::string_view bytes);

}  // namespace vorn
