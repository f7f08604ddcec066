// The circuit's GRAFCET as a picture file, painted as its drawing on a
// surface paints it (grafcet/chart_drawing.h), on white.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "grafcet/chart_drawing.h"

namespace vorn {

// The PNG file's bytes; nothing when the memory for the picture or the file
// is refused. The texts need the application's fonts.
std::optional<std::vector<std::uint8_t>> GrafcetPngBytes(const GrafcetPicture& picture);

}  // namespace vorn
