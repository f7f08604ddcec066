// Rounding a coordinate to the 16-bit positions of the pointer and of the
// text primitive. Both round half to even, like every rounding of the drawing.
#pragma once

#include <cmath>
#include <cstdint>

namespace vorn {

// Values beyond the 16-bit range stay at its ends and NaN gives 0, so that
// any coordinate a file brings still gives a position.
inline std::int16_t RoundToInt16(double v) {
  if (std::isnan(v)) return 0;
  const double r = std::nearbyint(v);
  if (r < INT16_MIN) return INT16_MIN;
  if (r > INT16_MAX) return INT16_MAX;
  return static_cast<std::int16_t>(r);
}

// Keeps the low 16 bits of the rounded value, as a 16-bit argument does with
// a wider one. The logic-cell labels are placed so; a coordinate that only a
// file can bring may put the label elsewhere than its cell.
inline std::int16_t RoundWrappingToInt16(long double v) {
  return static_cast<std::int16_t>(std::llrint(v));
}

}  // namespace vorn
