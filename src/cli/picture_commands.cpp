// jpeg|bmp|emf IN.vrn OUT: the picture exports of IN as the menu commands
// write them right after the program has opened IN (zoom 1.1, colours), to
// OUT as named. The metafile has the size the image control has at start-up,
// the drawing's, plus the one pixel the export adds.
#include <memory>
#include <span>

#include "cli/commands.h"
#include "cli/drawing_application.h"
#include "picture/emf_surface.h"
#include "picture/picture_export.h"
#include "picture/raster_surface.h"
#include "render/redraw.h"

namespace vorn::cli {

namespace {

using Export = int (*)(const Circuit& c, DrawState& d, RasterSurface& bitmap,
                       const std::string& out);

int WriteJpeg(const Circuit&, DrawState&, RasterSurface& bitmap, const std::string& out) {
  return WritePictureFile(out, bitmap.Complete() ? JpegFileBytes(bitmap.Image()) : std::nullopt);
}

int WriteBmp(const Circuit&, DrawState&, RasterSurface& bitmap, const std::string& out) {
  return WritePictureFile(out, bitmap.Complete() ? BmpFileBytes(bitmap.Image()) : std::nullopt);
}

int WriteEmf(const Circuit& c, DrawState& d, RasterSurface&, const std::string& out) {
  EmfSurface metafile;
  if (auto error =
          WriteEmfFile(c, d, metafile, DrawingWidth, DrawingHeight + 1, ScreenReference(), out)) {
    return ReportCannotCreate(out, *error);
  }
  return ExitOk;
}

int RunExport(Args args, Export write) {
  const auto files = Operands(args);
  if (!files || files->size() != 2) return ExitUsage;
  auto circuit = std::make_unique<Circuit>();
  if (!LoadInput((*files)[0], *circuit)) return ExitFileError;
  const std::string& out = (*files)[1];
  if (auto refusal = OutputRefusal(out)) return ReportCannotCreate(out, *refusal);
  const DrawingApplication app;

  RasterSurface bitmap;
  DrawState d;
  d.DrawSurface = &bitmap;
  Redraw(*circuit, d, false);
  return write(*circuit, d, bitmap, out);
}

}  // namespace

int Jpeg(Args args) {
  return RunExport(args, WriteJpeg);
}

int Bmp(Args args) {
  return RunExport(args, WriteBmp);
}

int Emf(Args args) {
  return RunExport(args, WriteEmf);
}

}  // namespace vorn::cli
