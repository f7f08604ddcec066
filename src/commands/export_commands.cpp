#include "commands/export_commands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <span>
#include <vector>

#include "commands/file_commands.h"
#include "export/private_folder.h"
#include "export/svg_export.h"
#include "model/file_io.h"
#include "render/blank_surface.h"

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

// Draws at zoom 1 while it lasts, and puts the zoom back however it ends.
class ZoomOneScope {
 public:
  explicit ZoomOneScope(DrawState& d) : d_(d), zoom_(d.ZoomFactor) { d_.ZoomFactor = 1.0f; }
  ~ZoomOneScope() { d_.ZoomFactor = zoom_; }
  ZoomOneScope(const ZoomOneScope&) = delete;
  ZoomOneScope& operator=(const ZoomOneScope&) = delete;

 private:
  DrawState& d_;
  float zoom_;
};

}  // namespace

FileDialogSpec JpegDialog(const std::string& name) {
  return {"", "Bitmaps (*.jpg)|*.jpg", name};
}

FileDialogSpec EmfDialog(const AppState& app) {
  return {"*.EMF", "Métafichiers évolués (*.emf)|*.emf",
          ChangeFileExtension(app.CircuitFileName, ".EMF")};
}

void ExportSvg(Workspace& ws) {
  DrawState& d = ws.draw;
  ZoomOneScope zoom(d);
  // What has no SVG form (the filled squares, the pen and font settings) goes
  // on painting the bitmap; without one a blank surface stands in, which keeps
  // the font height the texts are written with.
  BlankSurface blank;
  SvgSurface svg(d.DrawSurface ? *d.DrawSurface : blank);
  AppendSvgHeader(svg, FormatTimeOfDay(ws.host->TimeOfDay()));

  const FileDialogSpec dialog{"*.svg", "Fichier .SVG|*.svg",
                              ChangeFileExtension(ws.app.CircuitFileName, ".svg")};
  const std::optional<std::string> chosen = ws.host->SaveFileDialog(dialog);
  if (!chosen) return;
  ws.app.CircuitFileName = ChangeFileExtension(*chosen, ".svg");

  AppendSvgBody(ws.circuit, d, svg);
  const std::string bytes = JoinCrLf(svg.Lines());
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  WriteReported(ws, ws.app.CircuitFileName, std::span(data, bytes.size()));
}

void ExportJpeg(Workspace& ws, PictureDesk& pictures) {
  const std::optional<std::string> chosen =
      ws.host->SaveFileDialog(JpegDialog(ws.app.PictureDialogName));
  if (!chosen) return;
  ws.app.PictureDialogName = *chosen;
  ws.app.CircuitFileName = ChangeFileExtension(*chosen, ".jpg");
  const std::optional<std::vector<std::uint8_t>> jpeg = pictures.BitmapAsJpeg();
  if (!jpeg) {
    ReportFileError(ws, CannotCreateText(ws.app.CircuitFileName, FileErrorText(ENOMEM)));
    return;
  }
  WriteReported(ws, ws.app.CircuitFileName, *jpeg);
}

void ExportEmf(Workspace& ws, PictureDesk& pictures, int imageWidth, int imageHeight) {
  pictures.SetMetafileSize(imageWidth, imageHeight + 1);
  const std::optional<std::string> chosen = ws.host->SaveFileDialog(EmfDialog(ws.app));
  if (!chosen) return;
  ws.app.CircuitFileName = ChangeFileExtension(*chosen, ".EMF");
  if (auto error = pictures.WriteMetafile(ws.circuit, ws.draw, ws.app.CircuitFileName))
    ReportFileError(ws, CannotCreateText(ws.app.CircuitFileName, *error));
}

void PrintWithPaintProgram(Workspace& ws, PictureDesk& pictures, const std::string& tempRoot) {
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
  const std::optional<std::vector<std::uint8_t>> bmp = pictures.BitmapAsBmp();
  if (!bmp) {
    ReportFileError(ws, CannotCreateText(ws.app.CircuitFileName, FileErrorText(ENOMEM)));
    return;
  }
  if (!WriteReported(ws, ws.app.CircuitFileName, *bmp)) return;
  pictures.OpenInPaintProgram(ws.app.CircuitFileName);
}

void CopyDrawingToClipboard(PictureDesk& pictures) {
  pictures.CopyBitmapToClipboard();
}

}  // namespace vorn
