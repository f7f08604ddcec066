#include "render/pixel_rounding.h"

#include <cmath>

namespace vorn {

namespace {

constexpr double PixelLimit = 1 << 29;

}  // namespace

int RoundPixel(double v) {
  if (std::isnan(v)) return 0;
  if (v > PixelLimit) return static_cast<int>(PixelLimit);
  if (v < -PixelLimit) return -static_cast<int>(PixelLimit);
  // Adding and taking away 1.5 x 2^52 leaves no fraction bits to a double of
  // this size, so the sum is rounded in the current mode (nearest, ties to
  // even) as nearbyint rounds, without a call into the maths library.
  constexpr double Shift = 6755399441055744.0;
  return static_cast<int>((v + Shift) - Shift);
}

int ToPixel(float c, float zoom) {
  // The product of two floats fits a double exactly, so this rounds once.
  return RoundPixel(static_cast<double>(c) * static_cast<double>(zoom));
}

}  // namespace vorn
