// What the drawing primitives read: the zoom, the surface and the current
// colour.
#pragma once

#include "model/records.h"
#include "render/surface.h"

namespace vorn {

inline constexpr Rgb Black = 0x000000;
inline constexpr Rgb White = 0xFFFFFF;

// The zoom at start-up, which the palette and the command-line pictures use too.
inline constexpr float StartZoom = 1.1f;

struct DrawState {
  float ZoomFactor = StartZoom;  // pixels per circuit unit
  Surface* DrawSurface = nullptr;
  Rgb DrawColor = Black;  // pen and font colour, always set together
};

// Drawing goes to `during` while the scope lasts, and back to the surface it
// went to before when the scope ends, however it ends.
class DrawSurfaceScope {
 public:
  DrawSurfaceScope(DrawState& d, Surface* during) : d_(d), saved_(d.DrawSurface) {
    d_.DrawSurface = during;
  }
  ~DrawSurfaceScope() { d_.DrawSurface = saved_; }
  DrawSurfaceScope(const DrawSurfaceScope&) = delete;
  DrawSurfaceScope& operator=(const DrawSurfaceScope&) = delete;

 private:
  DrawState& d_;
  Surface* saved_;
};

}  // namespace vorn
