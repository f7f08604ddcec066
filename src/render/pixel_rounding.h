// Positions in pixels from positions in circuit units.
#pragma once

namespace vorn {

// Rounds a double to the nearest float, as a store into a single-precision
// variable does.
inline float Single(double v) {
  return static_cast<float>(v);
}

// Round half to even on an already exact value, clamped well inside int so
// that differences of two pixels never overflow, whatever a damaged file puts
// into a coordinate; not-a-number gives 0.
int RoundPixel(double v);

// Round(c × zoom) on the exact product, halves to even.
int ToPixel(float c, float zoom);

}  // namespace vorn
