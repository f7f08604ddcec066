// Conversion between UTF-8 (the program's own strings, the Qt boundary) and
// Windows-1252 (the bytes text labels are stored, drawn and exported in).
#pragma once

#include <string>
#include <string_view>

namespace vorn {

// Characters Windows-1252 cannot represent become "?", and so does each
// malformed UTF-8 sequence.
std::string Utf8ToCp1252(std::string_view utf8);

// Appends the UTF-8 bytes of a character of the Basic Multilingual Plane
// (below U+10000), which is all Windows-1252 and the program's texts need.
void AppendUtf8(std::string& out, char32_t cp);

// Every byte has a meaning, so any byte string converts and converts back
// unchanged.
std::string Cp1252ToUtf8(std::string_view bytes);

}  // namespace vorn
