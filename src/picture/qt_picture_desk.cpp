/*
 * Passes the window's picture requests on to the export functions. The bitmap and metafile are
 * held by reference, so each call works on their content of that moment.
 */
#include "picture/qt_picture_desk.h"

#include <utility>

#include "picture/picture_export.h"

namespace vorn {

QtPictureDesk::QtPictureDesk(const QImage& bitmap, EmfSurface& metafile,
                             std::optional<ReferenceDevice> reference, ProgramStarter start)
    : bitmap_(bitmap), metafile_(metafile), reference_(reference), start_(std::move(start)) {}

std::optional<std::vector<std::uint8_t>> QtPictureDesk::BitmapAsJpeg() {
  return JpegFileBytes(bitmap_);
}

std::optional<std::vector<std::uint8_t>> QtPictureDesk::BitmapAsBmp() {
  return BmpFileBytes(bitmap_);
}

void QtPictureDesk::CopyBitmapToClipboard() {
  CopyToClipboard(bitmap_);
}

void QtPictureDesk::SetMetafileSize(int width, int height) {
  metafile_.SetSize(width, height);
}

std::optional<std::string> QtPictureDesk::WriteMetafile(const Circuit& c, DrawState& d,
                                                        const std::string& path) {
  // The size is read back from the metafile, so SetMetafileSize must come first for a new size to
  // count.
  return WriteEmfFile(c, d, metafile_, metafile_.Width(), metafile_.Height(),
                      reference_ ? *reference_ : ScreenReference(), path);
}

void QtPictureDesk::OpenInPaintProgram(const std::string& file) {
  // The search runs again for each file, so a program installed meanwhile is found.
  start_(PaintProgram(), {file});
}

}  // namespace vorn
