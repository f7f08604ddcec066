#include "picture/jpeg_encoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace vorn {

namespace {

// libjpeg reports a fatal error by calling error_exit, whose default ends the
// process; this one jumps back to the encoder instead.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf escape;
};

[[noreturn]] void LeaveEncoder(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->escape, 1);
}

void Silent(j_common_ptr) {}

// One row of 0xffRRGGBB pixels as libjpeg's red, green and blue bytes. Done
// here, row by row, rather than by converting the whole image with Qt, which
// splits a large picture among threads of its own and waits for them: where
// memory is short, a thread that could not start is waited for forever.
void RowToRgb(const QImage& image, int y, unsigned char* rgb) {
  const auto* pixel = reinterpret_cast<const QRgb*>(image.constScanLine(y));
  for (int x = 0; x < image.width(); ++x, rgb += 3) {
    rgb[0] = static_cast<unsigned char>(qRed(pixel[x]));
    rgb[1] = static_cast<unsigned char>(qGreen(pixel[x]));
    rgb[2] = static_cast<unsigned char>(qBlue(pixel[x]));
  }
}

// Only plain C objects live in this frame, so the jump back from libjpeg skips
// no destructor. `row` has room for one row of `image`. On success *out and
// *outSize hold the JPEG.
bool Compress(const QImage& image, unsigned char* row, int quality, unsigned char** out,
              unsigned long* outSize) {
  jpeg_compress_struct cinfo;
  ErrorManager errors;
  cinfo.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = LeaveEncoder;
  errors.base.output_message = Silent;
  if (setjmp(errors.escape) != 0) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, out, outSize);
  cinfo.image_width = static_cast<JDIMENSION>(image.width());
  cinfo.image_height = static_cast<JDIMENSION>(image.height());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults give a baseline, sequential, YCbCr colour picture.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    RowToRgb(image, static_cast<int>(cinfo.next_scanline), row);
    JSAMPROW rows[] = {row};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> EncodeJpeg(const QImage& image, int quality) {
  if (image.isNull()) return std::nullopt;
  if (image.format() != QImage::Format_RGB32)
    return EncodeJpeg(image.convertToFormat(QImage::Format_RGB32), quality);
  const auto rowBytes = static_cast<std::size_t>(image.width()) * 3;
  // The memory destination writes into this buffer and allocates a larger one
  // only when it overflows; it hands the final buffer back only at the end, so
  // after a failure the first buffer is still the one to free. Room for the raw
  // pixels makes a second buffer all but impossible.
  unsigned long capacity =
      static_cast<unsigned long>(rowBytes * static_cast<std::size_t>(image.height())) + 65536;
  auto* const first = static_cast<unsigned char*>(std::malloc(capacity));
  auto* const row = static_cast<unsigned char*>(std::malloc(rowBytes));
  std::optional<std::vector<std::uint8_t>> jpeg;
  unsigned char* buffer = first;
  if (first != nullptr && row != nullptr && Compress(image, row, quality, &buffer, &capacity)) {
    jpeg.emplace(buffer, buffer + capacity);
    if (buffer != first) std::free(buffer);
  }
  std::free(row);
  std::free(first);
  return jpeg;
}

}  // namespace vorn
