#include "picture/png_encoder.h"

#include <png.h>

#include <QSysInfo>
#include <new>
#include <utility>

namespace vorn {

namespace {

// libpng reports a failure by calling an error function that must not return:
// this one jumps back, silently, to the setjmp of the call that failed. Each
// function below that sets one keeps only plain values in its frame, so the
// jump skips no destructor.
[[noreturn]] void Fail(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

void Ignore(png_structp, png_const_charp) {}

void Append(png_structp png, png_bytep data, std::size_t size) {
  auto& bytes = *static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  bool kept = true;
  try {
    bytes.insert(bytes.end(), data, data + size);
  } catch (const std::bad_alloc&) {
    kept = false;
  }
  if (!kept) png_error(png, "out of memory");
}

void NoFlush(png_structp) {}

void WriteRows(png_structp png, const QImage& band, int count) {
  for (int y = 0; y < count; ++y) png_write_row(png, band.constScanLine(y));
}

}  // namespace

PngEncoder::PngEncoder(int width, int height, const QImage& like) : width_(width), height_(height) {
  png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Ignore);
  if (png_ != nullptr) info_ = png_create_info_struct(png_);
  failed_ = info_ == nullptr || width <= 0 || height <= 0 ||
            !Start(like.dotsPerMeterX(), like.dotsPerMeterY());
}

PngEncoder::~PngEncoder() {
  if (png_ != nullptr) png_destroy_write_struct(&png_, info_ != nullptr ? &info_ : nullptr);
}

bool PngEncoder::Start(int dotsPerMeterX, int dotsPerMeterY) {
  if (setjmp(png_jmpbuf(png_)) != 0) return false;
  png_set_write_fn(png_, &bytes_, Append, NoFlush);
  png_set_IHDR(png_, info_, static_cast<png_uint_32>(width_), static_cast<png_uint_32>(height_), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (dotsPerMeterX > 0 || dotsPerMeterY > 0) {
    png_set_pHYs(png_, info_, static_cast<png_uint_32>(dotsPerMeterX),
                 static_cast<png_uint_32>(dotsPerMeterY), PNG_RESOLUTION_METER);
  }
  png_write_info(png_, info_);
  // An RGB32 pixel is 0xffRRGGBB in a 32-bit word: in memory, blue, green,
  // red and the unused byte on a little-endian machine, the reverse on a
  // big-endian one.
  if (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
    png_set_bgr(png_);
    png_set_filler(png_, 0, PNG_FILLER_AFTER);
  } else {
    png_set_filler(png_, 0, PNG_FILLER_BEFORE);
  }
  return true;
}

bool PngEncoder::AddRows(const QImage& band, int count) {
  if (failed_ || band.format() != QImage::Format_RGB32 || band.width() < width_ || count < 0 ||
      count > band.height() || count > height_ - rows_) {
    failed_ = true;
    return false;
  }
  if (setjmp(png_jmpbuf(png_)) != 0) {
    failed_ = true;
    return false;
  }
  WriteRows(png_, band, count);
  rows_ += count;
  return true;
}

std::optional<std::vector<std::uint8_t>> PngEncoder::Finish() {
  if (failed_ || rows_ != height_) return std::nullopt;
  if (setjmp(png_jmpbuf(png_)) != 0) {
    failed_ = true;
    return std::nullopt;
  }
  png_write_end(png_, info_);
  return std::move(bytes_);
}

}  // namespace vorn
