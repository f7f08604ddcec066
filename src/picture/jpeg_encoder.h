// JPEG encoding with libjpeg, in memory.
#pragma once

#include <QImage>
#include <cstdint>
#include <optional>
#include <vector>

namespace vorn {

// The picture as a baseline (not progressive) JPEG with 24-bit colour at the
// given quality (1 to 100); nullopt when libjpeg fails.
std::optional<std::vector<std::uint8_t>> EncodeJpeg(const QImage& image, int quality);

}  // namespace vorn
