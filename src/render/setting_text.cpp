#include "render/setting_text.h"

#include "model/rounding.h"

namespace vorn::symbol {

std::string SettingText(std::uint16_t setting, const ElementRunState* run) {
  if (!run) return std::to_string(setting);
  return std::to_string(run->count) + "/" + std::to_string(setting);
}

Ext SymbolTextWidth(std::string_view text, Ext height) {
  return 0.6L * height * static_cast<Ext>(text.size());
}

namespace {

// Fewer pixels than this make no letter a reader can tell: the library's
// small pictures, a drawing zoomed far out.
constexpr int LegiblePixels = 5;

}  // namespace

void DrawSymbolText(DrawState& d, Ext x, Ext y, std::string_view text, Ext height) {
  const int pixels = ToPixel(F(height), d.ZoomFactor);
  if (pixels < LegiblePixels) return;
  const int fontHeight = FontHeight(d);
  SetFontHeight(d, pixels);
  DrawText(d, RoundToInt16(static_cast<double>(x)), RoundToInt16(static_cast<double>(y)), text);
  SetFontHeight(d, fontHeight);
}

}  // namespace vorn::symbol
