/*
 * Unpacks text from a flat array of floats: the walk hops from one count to the next until it
 * reaches the wanted entry, then turns each value back into a code point and appends it as UTF-8.
 */
#include "commands/about_text.h"

#include <algorithm>
#include <cmath>

#include "model/cp1252.h"

namespace vorn {

namespace {

// Entry 1 is the program name, entry 2 the About text.
constexpr float AboutTable[] = {
    4.0f,   275.0f, 350.0f, 359.0f, 347.0f, 66.0f,  275.0f, 350.0f, 359.0f, 347.0f, 113.0f, 191.0f,
    113.0f, 362.0f, 314.0f, 329.0f, 716.0f, 344.0f, 308.0f, 362.0f, 113.0f, 353.0f, 347.0f, 320.0f,
    368.0f, 344.0f, 308.0f, 365.0f, 332.0f, 356.0f, 368.0f, 320.0f, 362.0f, 113.0f, 308.0f, 347.0f,
    332.0f, 344.0f, 716.0f, 362.0f, 155.0f, 113.0f, 245.0f, 332.0f, 314.0f, 320.0f, 347.0f, 314.0f,
    320.0f, 113.0f, 230.0f, 257.0f, 245.0f, 152.0f, 167.0f, 155.0f, 161.0f, 113.0f, 350.0f, 368.0f,
    113.0f, 368.0f, 341.0f, 365.0f, 716.0f, 359.0f, 332.0f, 320.0f, 368.0f, 359.0f, 320.0f, 155.0f,
};

// A code that is no character of the Basic Multilingual Plane reads as "?".
void AppendCharacter(std::string& out, long code) {
  // Surrogates have no UTF-8 form of their own. A table value equal to Offset decodes to 0 and so
  // ends here too.
  if (code <= 0 || code > 0xFFFF || (code >= 0xD800 && code <= 0xDFFF))
    out += '?';
  else
    AppendUtf8(out, static_cast<char32_t>(code));
}

}  // namespace

std::string DecodeAboutEntry(std::span<const float> table, int entry) {
  std::size_t at = 0;
  for (int e = 1; at < table.size(); ++e) {
    // A negative count becomes 0, so the walk cannot step backwards.
    const long count = std::max(0L, std::lround(table[at]));
    ++at;
    const std::size_t end = std::min(table.size(), at + static_cast<std::size_t>(count));
    if (e == entry) {
      std::string text;
      for (; at < end; ++at)
        AppendCharacter(text, std::lround((table[at] - about::Offset) / about::Scale));
      return text;
    }
    at = end;
  }
  // Reached when `entry` is below 1 or past the last entry.
  return {};
}

std::string AboutText() {
  return DecodeAboutEntry(AboutTable, 2);
}

}  // namespace vorn
