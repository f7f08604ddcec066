#include "render/svg_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace vorn {

namespace {

// Adds one unit in the last digit of a decimal text (the point is skipped),
// growing it by a leading "1" when every digit was a 9.
void IncrementDecimal(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] == '.') continue;
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

}  // namespace

std::string FormatNumber(float v) {
  if (v == 0.0f) return "0";
  if (!std::isfinite(v)) return std::isnan(v) ? "nan" : (v < 0 ? "-inf" : "inf");

  // Every float has at most 149 binary, hence 149 decimal, fractional digits,
  // so 150 digits write its exact value and rounding half away from zero at the
  // second decimal only needs the third one. The C library writes them exactly;
  // its decimal separator follows the locale, so only the digits around it are
  // kept.
  char buffer[200];
  const int written =
      std::snprintf(buffer, sizeof buffer, "%.150f", std::fabs(static_cast<double>(v)));
  const std::string_view exact(buffer, static_cast<std::size_t>(std::max(written, 0)));
  const std::size_t separator = exact.find_first_not_of("0123456789");
  const std::size_t fraction = exact.find_first_of("0123456789", separator);
  std::string text(exact.substr(0, separator));  // integer part, point, two decimals
  text += '.';
  text += exact.substr(fraction, 2);
  if (exact[fraction + 2] >= '5') IncrementDecimal(text);

  if (v < 0) text.insert(text.begin(), '-');
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string FormatInt(std::int16_t v) {
  return std::to_string(v);
}

std::string XmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '\'':
        out += "&apos;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        // Control bytes other than tab and line ends are not allowed in an XML
        // document at all; leaving them out keeps the file readable.
        if (byte >= 0x20 || ch == '\t' || ch == '\n' || ch == '\r') out += ch;
        break;
    }
  }
  return out;
}

}  // namespace vorn
