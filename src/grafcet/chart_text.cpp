#include "grafcet/chart_text.h"

#include <algorithm>
#include <cassert>

#include "model/cp1252.h"

namespace vorn {

std::string_view TextOf(const GrafcetText& t) {
  const std::size_t n = std::min<std::size_t>(t.length, t.chars.size());
  return {reinterpret_cast<const char*>(t.chars.data()), n};
}

bool FitsGrafcetText(std::string_view text) {
  if (text.size() > static_cast<std::size_t>(grafcetlimit::TextLength)) return false;
  for (std::size_t i = 0; i < text.size();) {
    const std::optional<char32_t> cp = NextUtf8CodePoint(text, i);
    if (!cp || *cp == 0 || *cp == U'\n' || *cp == U'\r') return false;
  }
  return true;
}

void SetGrafcetText(GrafcetText& slot, std::string_view text) {
  assert(FitsGrafcetText(text));
  slot = GrafcetText{};
  std::copy(text.begin(), text.end(), slot.chars.begin());
  slot.length = static_cast<std::uint8_t>(text.size());
}

}  // namespace vorn
