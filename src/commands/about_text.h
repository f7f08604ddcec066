// The text of the About box. It is not kept in clear in the program: a table
// holds entries, each a character count followed by that many character
// codes, every value a float, every code = Scale × character + Offset.
#pragma once

#include <span>
#include <string>

namespace vorn {

namespace about {
inline constexpr float Scale = 3.0f;
inline constexpr float Offset = 17.0f;
}  // namespace about

// Decodes entry `entry` (1-based) of an encoded table into UTF-8. Characters
// are Unicode code points; a table that ends early gives what it holds.
std::string DecodeAboutEntry(std::span<const float> table, int entry);

// Entry 2 of the program's own table, as the About box shows it.
std::string AboutText();

}  // namespace vorn
