// The picture side of the window with Qt: its drawing bitmap, its metafile,
// the clipboard and a paint program.
#pragma once

#include <QImage>
#include <optional>

#include "export/picture_desk.h"
#include "picture/emf_surface.h"
#include "picture/paint_program.h"

namespace vorn {

class QtPictureDesk final : public PictureDesk {
 public:
  // `bitmap` and `metafile` must outlive the desk. Without a reference
  // device, each metafile is recorded for the screen of the moment.
  QtPictureDesk(const QImage& bitmap, EmfSurface& metafile,
                std::optional<ReferenceDevice> reference = std::nullopt,
                ProgramStarter start = StartDetached);

  std::optional<std::vector<std::uint8_t>> BitmapAsJpeg() override;
  std::optional<std::vector<std::uint8_t>> BitmapAsBmp() override;
  void CopyBitmapToClipboard() override;
  void SetMetafileSize(int width, int height) override;
  std::optional<std::string> WriteMetafile(const Circuit& c, DrawState& d,
                                           const std::string& path) override;
  void OpenInPaintProgram(const std::string& file) override;

 private:
  const QImage& bitmap_;
  EmfSurface& metafile_;
  std::optional<ReferenceDevice> reference_;
  ProgramStarter start_;
};

}  // namespace vorn
