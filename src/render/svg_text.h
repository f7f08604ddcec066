// Numbers and texts as the SVG files write them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vorn {

// The value rounded half away from zero to two decimals, without trailing
// zeros or point, with a point whatever the locale.
std::string FormatNumber(float v);
std::string FormatInt(std::int16_t v);
// The text with the characters XML reserves written as entities.
std::string XmlEscape(std::string_view text);

}  // namespace vorn
