#include "picture/picture_export.h"

#include <QBuffer>
#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>

#include "picture/jpeg_encoder.h"
#include "render/redraw.h"

namespace vorn {

namespace {

// Puts the drawing surface back however the drawing into the metafile ends.
class SurfaceScope {
 public:
  SurfaceScope(DrawState& d, Surface& during) : d_(d), saved_(d.DrawSurface) {
    d_.DrawSurface = &during;
  }
  ~SurfaceScope() { d_.DrawSurface = saved_; }
  SurfaceScope(const SurfaceScope&) = delete;
  SurfaceScope& operator=(const SurfaceScope&) = delete;

 private:
  DrawState& d_;
  Surface* saved_;
};

}  // namespace

std::optional<std::vector<std::uint8_t>> JpegFileBytes(const QImage& bitmap) {
  return EncodeJpeg(bitmap, JpegQuality);
}

std::vector<std::uint8_t> BmpFileBytes(const QImage& bitmap) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  bitmap.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP");
  return {bytes.begin(), bytes.end()};
}

std::optional<std::string> WriteEmfFile(const Circuit& c, DrawState& d, EmfSurface& metafile,
                                        int width, int height, const ReferenceDevice& reference,
                                        const std::string& path) {
  metafile.SetSize(width, height);
  {
    SurfaceScope scope(d, metafile);
    metafile.Begin(reference);
    DrawCircuit(c, d, true);
    metafile.End();
  }
  return metafile.WriteFile(path);
}

void CopyToClipboard(const QImage& bitmap) {
  QGuiApplication::clipboard()->setImage(bitmap);
}

}  // namespace vorn
