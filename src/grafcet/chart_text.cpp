#include "grafcet/chart_text.h"

#include <algorithm>
#include <cassert>

namespace vorn {

std::string_view TextOf(const GrafcetText& t) {
  const std::size_t n = std::min<std::size_t>(t.length, t.chars.size());
  return {reinterpret_cast<const char*>(t.chars.data()), n};
}

bool FitsGrafcetText(std::string_view text) {
  return IsGrafcetText(text);
}

void SetGrafcetText(GrafcetText& slot, std::string_view text) {
  assert(FitsGrafcetText(text));
  slot = GrafcetText{};
  std::copy(text.begin(), text.end(), slot.chars.begin());
  slot.length = static_cast<std::uint8_t>(text.size());
}

}  // namespace vorn
