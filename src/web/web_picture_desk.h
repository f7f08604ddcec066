// What the picture commands ask of the platform, in a web page: the drawing
// bitmap encoded by the page's canvas, and put on the clipboard where the
// browser allows it. The metafile and the paint program belong to the
// desktop; the page's shell answers those items itself and never asks here.
#pragma once

#include "bitmap/bitmap_surface.h"
#include "export/picture_desk.h"
#include "workspace/host.h"

namespace vorn {

class WebPictureDesk : public PictureDesk {
 public:
  WebPictureDesk(const BitmapSurface& bitmap, Host& host) : bitmap_(bitmap), host_(host) {}

  // Quality 90, baseline: the desktop's settings, by the browser's encoder.
  std::optional<std::vector<std::uint8_t>> BitmapAsJpeg() override;
  // The page has no BMP encoder: nothing, as from an encoder that failed.
  std::optional<std::vector<std::uint8_t>> BitmapAsBmp() override { return std::nullopt; }
  // As an image; a browser that refuses says so in a message box.
  void CopyBitmapToClipboard() override;

  void SetMetafileSize(int, int) override {}
  std::optional<std::string> WriteMetafile(const Circuit&, DrawState&,
                                           const std::string&) override {
    return std::string(MetafileOnTheDesktop);
  }
  void OpenInPaintProgram(const std::string&) override {}

  // Why the page writes no metafile.
  static constexpr const char* MetafileOnTheDesktop =
      "Le format EMF est offert par le programme Vorn pour ordinateur. Dans le navigateur, "
      "« Sauver l'écran (.SVG) » enregistre le dessin en vecteurs.";

 private:
  const BitmapSurface& bitmap_;
  Host& host_;
};

}  // namespace vorn
