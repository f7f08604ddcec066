// What a timer or a counter writes in its symbol: outside a run its setting
// ("5"), during a run its count against its setting ("3/5"); and the texts a
// symbol writes at a height in circuit units, which scales with the zoom.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/part_extras.h"
#include "render/symbol_geometry.h"

namespace vorn::symbol {

// `run` is the run state shown during a run, null outside a run.
std::string SettingText(std::uint16_t setting, const ElementRunState* run);

// The drawing's small text, as the parts' names have it.
inline constexpr Ext SmallText = 8;

// How wide `text` is at `height`, in circuit units, near enough to centre
// it: no surface measures a text, and an average letter is about 0.6 of the
// height wide.
Ext SymbolTextWidth(std::string_view text, Ext height);

// Draws `text` `height` units high with its top-left corner at (x, y), in
// the current colour; the font height is left as it was. A text that the
// zoom makes too small to read is left out.
void DrawSymbolText(DrawState& d, Ext x, Ext y, std::string_view text, Ext height);

}  // namespace vorn::symbol
