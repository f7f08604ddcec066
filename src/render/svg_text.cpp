#include "render/svg_text.h"

#include <charconv>
#include <cmath>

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
  // second decimal only needs the third one. to_chars ignores the locale.
  char buffer[200];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(static_cast<double>(v)),
                    std::chars_format::fixed, 150);
  std::string exact(buffer, result.ptr);
  const std::size_t point = exact.find('.');
  std::string text = exact.substr(0, point + 3);  // integer part, point, two decimals
  if (exact[point + 3] >= '5') IncrementDecimal(text);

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
