// Symbol drawers form their coordinates in extended precision from the
// single-precision record fields, in the order written, and round them to
// single precision only when they reach a primitive.
#pragma once

#include "render/primitives.h"

namespace vorn::symbol {

using Ext = long double;

inline float F(Ext v) {
  return static_cast<float>(v);
}

inline void Line(DrawState& d, Ext x1, Ext y1, Ext x2, Ext y2) {
  DrawLine(d, F(x1), F(y1), F(x2), F(y2));
}

inline void Rect(DrawState& d, Ext x1, Ext y1, Ext x2, Ext y2) {
  DrawRect(d, F(x1), F(y1), F(x2), F(y2));
}

}  // namespace vorn::symbol
