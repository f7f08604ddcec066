/*
 * Turns a bitmap into file bytes or clipboard content, and redraws the circuit into a metafile.
 * BMP and PNG go through an RGB32 copy, whose null result signals a failed conversion. The
 * metafile is no copy of the bitmap: the redraw runs again with the drawing state pointed at it.
 */
#include "picture/picture_export.h"

#include <QBuffer>
#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <new>

#include "picture/jpeg_encoder.h"
#include "picture/png_encoder.h"
#include "render/redraw.h"

namespace vorn {

std::optional<std::vector<std::uint8_t>> JpegFileBytes(const QImage& bitmap) {
  return EncodeJpeg(bitmap, JpegQuality);
}

std::optional<std::vector<std::uint8_t>> BmpFileBytes(const QImage& bitmap) {
  try {
    const QImage rgb = bitmap.convertToFormat(QImage::Format_RGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (rgb.isNull() || !rgb.save(&buffer, "BMP")) return std::nullopt;
    // This copy can throw when memory runs out; the catch gives the same empty result as a failed
    // save.
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

std::optional<std::vector<std::uint8_t>> PngFileBytes(const QImage& bitmap) {
  const QImage rgb = bitmap.convertToFormat(QImage::Format_RGB32);
  if (rgb.isNull()) return std::nullopt;
  PngEncoder png(rgb.width(), rgb.height(), rgb);
  // The result can be ignored: after a failed AddRows, Finish gives nothing.
  png.AddRows(rgb, rgb.height());
  return png.Finish();
}

std::optional<std::string> WriteEmfFile(const Circuit& c, DrawState& d, EmfSurface& metafile,
                                        int width, int height, const ReferenceDevice& reference,
                                        const std::string& path) {
  metafile.SetSize(width, height);
  {
    // The scope closes before the file is written, so the write's outcome has no bearing on the
    // drawing surface.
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
