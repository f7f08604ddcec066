// Numbers and colours as the sheet's SVG pages write them.
#pragma once

#include <string>

#include "model/records.h"

namespace vorn {

// `v` with at most `decimals` decimals, without trailing zeros, with a point
// whatever the locale; "0" for values that round to zero.
std::string SvgNumber(double v, int decimals = 3);
// "#rrggbb".
std::string SvgColour(Rgb colour);

}  // namespace vorn
