#include "sheet/svg_markup.h"

#include <cmath>
#include <cstdio>

namespace vorn {

std::string SvgNumber(double v, int decimals) {
  if (!std::isfinite(v)) return "0";
  char buffer[400];
  const int written = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
  if (written <= 0 || written >= static_cast<int>(sizeof buffer)) return "0";
  std::string text(buffer, static_cast<std::size_t>(written));
  // The C library's decimal separator follows the locale.
  const std::size_t separator = text.find_first_not_of("-0123456789");
  if (separator != std::string::npos) {
    text[separator] = '.';
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") return "0";
  return text;
}

std::string SvgColour(Rgb colour) {
  const RgbParts p = PartsOf(colour);
  constexpr char Hex[] = "0123456789abcdef";
  std::string text = "#";
  for (const std::uint8_t part : {p.red, p.green, p.blue}) {
    text += Hex[part >> 4];
    text += Hex[part & 0xF];
  }
  return text;
}

}  // namespace vorn
