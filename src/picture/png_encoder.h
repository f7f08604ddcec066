// A PNG file made row by row, so that a picture can be encoded a band at a
// time and never be held whole. The bytes are those Qt writes for an RGB32
// QImage of the same pixels and resolution: 8-bit RGB without interlace, the
// default compression, and the resolution as a pHYs chunk.
#pragma once

#include <QImage>
#include <cstdint>
#include <optional>
#include <vector>

struct png_struct_def;
struct png_info_def;

namespace vorn {

class PngEncoder {
 public:
  // A picture of width x height pixels, with the resolution of `like`.
  PngEncoder(int width, int height, const QImage& like);
  ~PngEncoder();
  PngEncoder(const PngEncoder&) = delete;
  PngEncoder& operator=(const PngEncoder&) = delete;

  // Adds the first `count` rows of `band`, an RGB32 image at least as wide as
  // the picture, under the rows added so far. False once anything has failed
  // (the memory for the file refused, more rows than the picture has); what
  // follows is then ignored.
  bool AddRows(const QImage& band, int count);

  // The file once every row has been added; nothing after any failure.
  std::optional<std::vector<std::uint8_t>> Finish();

 private:
  bool Start(int dotsPerMeterX, int dotsPerMeterY);

  png_struct_def* png_ = nullptr;
  png_info_def* info_ = nullptr;
  int width_;
  int height_;
  int rows_ = 0;
  bool failed_ = false;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace vorn
