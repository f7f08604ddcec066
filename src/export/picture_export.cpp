/*
 * Encodes the drawing bitmap in memory, or redraws the circuit into a metafile, and sends the
 * result to a file, the clipboard or a paint program. The two save commands ask the host for a
 * name, force its extension, store it in ws.app.CircuitFileName and then write there; a cancelled
 * dialog leaves that name alone. JPEG and BMP bytes go through WriteReported, while the metafile
 * writes itself from WriteEmfFile. File errors reach the user through ReportFileError, and a
 * failed write does not bring the earlier circuit name back.
 */
#include "export/picture_export.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <span>

#include "app/file_commands.h"
#include "export/jpeg_encoder.h"
#include "export/svg_export.h"
#include "model/file_io.h"
#include "render/redraw.h"

namespace vorn {

namespace {

// Writes the bytes over `path` and reports a failure; the previous file stays
// whole unless the write succeeded.
bool WriteReported(Workspace& ws, const std::string& path, std::span<const std::uint8_t> bytes) {
  if (auto error = WriteFileAtomically(path, bytes)) {
    ReportFileError(ws, CannotCreateText(path, *error));
    return false;
  }
  return true;
}

// Puts the drawing surface back however the drawing into the metafile ends.
class SurfaceScope {
 public:
  // The current surface is saved before the pointer is redirected, so `during` has to outlive the
  // scope.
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

FileDialogSpec JpegDialog(const std::string& name) {
  return {"", "Bitmaps (*.jpg)|*.jpg", name};
}

FileDialogSpec EmfDialog(const AppState& app) {
  return {"*.EMF", "Métafichiers évolués (*.emf)|*.emf",
          ChangeFileExtension(app.CircuitFileName, ".EMF")};
}

std::optional<std::vector<std::uint8_t>> JpegFileBytes(const QImage& bitmap) {
  return EncodeJpeg(bitmap, JpegQuality);
}

std::vector<std::uint8_t> BmpFileBytes(const QImage& bitmap) {
  QByteArray bytes;
  // The buffer writes straight into `bytes`, which is why `bytes` is declared first and outlives
  // it.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Converting to RGB32 drops any alpha channel, so the encoder gets the same pixel layout
  // whatever format the bitmap had.
  bitmap.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP");
  return {bytes.begin(), bytes.end()};
}

std::optional<std::string> WriteEmfFile(const Circuit& c, DrawState& d, EmfSurface& metafile,
                                        int width, int height, const ReferenceDevice& reference,
                                        const std::string& path) {
  // The size must be set before Begin opens the recording. The inner block then restores the
  // drawing surface before the file is written, so a failed write returns with it already back.
  metafile.SetSize(width, height);
  {
    SurfaceScope scope(d, metafile);
    metafile.Begin(reference);
    DrawCircuit(c, d, true);
    metafile.End();
  }
  return metafile.WriteFile(path);
}

void Sauverlimage1Click(Workspace& ws, const QImage& bitmap) {
  const std::optional<std::string> chosen =
      ws.host->SaveFileDialog(JpegDialog(ws.app.pictureDialogName));
  if (!chosen) return;
  // The dialog name is kept as the user chose it, before ".jpg" is forced on it, and is proposed
  // again next time.
  ws.app.pictureDialogName = *chosen;
  ws.app.CircuitFileName = ChangeFileExtension(*chosen, ".jpg");
  const std::optional<std::vector<std::uint8_t>> jpeg = JpegFileBytes(bitmap);
  if (!jpeg) {
    // The encoder gives no reason for a failure, so it is reported as lack of memory.
    ReportFileError(ws, CannotCreateText(ws.app.CircuitFileName, FileErrorText(ENOMEM)));
    return;
  }
  WriteReported(ws, ws.app.CircuitFileName, *jpeg);
}

void SauverlimageEMF1Click(Workspace& ws, EmfSurface& metafile, int imageWidth, int imageHeight,
                           const ReferenceDevice& reference) {
  const int width = imageWidth;
  // An image control of 640 x 480 gives a metafile of 640 x 481.
  const int height = imageHeight + 1;
  // Set before the dialog, so the metafile takes the new size even when the user cancels;
  // WriteEmfFile sets the same size again.
  metafile.SetSize(width, height);
  const std::optional<std::string> chosen = ws.host->SaveFileDialog(EmfDialog(ws.app));
  if (!chosen) return;
  ws.app.CircuitFileName = ChangeFileExtension(*chosen, ".EMF");
  if (auto error = WriteEmfFile(ws.circuit, ws.draw, metafile, width, height, reference,
                                ws.app.CircuitFileName)) {
    ReportFileError(ws, CannotCreateText(ws.app.CircuitFileName, *error));
  }
}

void MspaintBmp1Click(Workspace& ws, const QImage& bitmap, const std::string& tempRoot,
                      const ProgramStarter& start) {
  std::string error;
  const std::optional<std::string> folder = PrivateTempFolder(tempRoot, error);
  if (!folder) {
    ReportFileError(ws, CannotCreateText(tempRoot + "/" + std::string(PaintFileName), error));
    return;
  }
  ws.app.CircuitFileName = *folder + "/" + std::string(PaintFileName);
  // The fixed name is replaced on every use; a link standing there is
  // removed rather than followed.
  struct stat st;
  if (lstat(ws.app.CircuitFileName.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
    unlink(ws.app.CircuitFileName.c_str());
  // The paint program is started only after a successful write, so it is not opened on a stale or
  // absent bitmap.
  if (!WriteReported(ws, ws.app.CircuitFileName, BmpFileBytes(bitmap))) return;
  start(PaintProgram(), {ws.app.CircuitFileName});
}

void Pressepapier1Click(const QImage& bitmap) {
  QGuiApplication::clipboard()->setImage(bitmap);
}

}  // namespace vorn
