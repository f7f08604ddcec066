// What the drawing primitives read: the zoom, the output mode, the surface,
// the current colour and the SVG line buffer.
#pragma once

#include <string>
#include <vector>

#include "model/records.h"
#include "render/surface.h"

namespace vorn {

inline constexpr Rgb Black = 0x000000;
inline constexpr Rgb White = 0xFFFFFF;

// The zoom at start-up, which the palette and the command-line pictures use too.
inline constexpr float StartZoom = 1.1f;

struct DrawState {
  float ZoomFactor = StartZoom;  // pixels per circuit unit
  bool SvgMode = false;          // primitives append SVG lines instead of painting
  Surface* DrawSurface = nullptr;
  Rgb DrawColor = Black;           // pen and font colour, always set together
  std::vector<std::string> Memo1;  // the SVG lines, Windows-1252 bytes
};

}  // namespace vorn
