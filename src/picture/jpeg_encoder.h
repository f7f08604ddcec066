// JPEG encoding with libjpeg, in memory.
#pragma once

#include <QImage>
#include <cstdint>
#include <optional>
#include <vector>

namespace vorn {

// The picture as a baseline (not progressive) JPEG with 24-bit colour at the
// given quality (1 to 100); nullopt when its memory is refused or libjpeg
// fails. The drawing bitmap's pixels (QImage::Format_RGB32) are encoded on
// this thread alone; an image in another format is converted by Qt first.
std::optional<std::vector<std::uint8_t>> EncodeJpeg(const QImage& image, int quality);

}  // namespace vorn
