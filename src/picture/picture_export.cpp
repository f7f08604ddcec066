#include "picture/picture_export.h"

#include <QBuffer>
#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>

#include "picture/jpeg_encoder.h"
#include "render/redraw.h"

namespace vorn {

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

std::vector<std::uint8_t> PngFileBytes(const QImage& bitmap) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  bitmap.save(&buffer, "PNG");
  return {bytes.begin(), bytes.end()};
}

std::optional<std::string> WriteEmfFile(const Circuit& c, DrawState& d, EmfSurface& metafile,
                                        int width, int height, const ReferenceDevice& reference,
                                        const std::string& path) {
  metafile.SetSize(width, height);
  {
    DrawSurfaceScope scope(d, &metafile);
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
