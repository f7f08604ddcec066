/*
 * Hands the drawing bitmap's pixels to the page for JPEG encoding or for the clipboard, with a
 * message box when the copy fails.
 */
#include "web/web_picture_desk.h"

#include "web/page_bridge.h"

namespace vorn {

std::optional<std::vector<std::uint8_t>> WebPictureDesk::BitmapAsJpeg() {
  // The canvas counts quality from 0 to 1, so 90 becomes 0.9.
  return page::EncodePicture(bitmap_.Pixels(), bitmap_.Width(), bitmap_.Height(), "image/jpeg",
                             0.9);
}

void WebPictureDesk::CopyBitmapToClipboard() {
  if (page::CopyPictureToClipboard(bitmap_.Pixels(), bitmap_.Width(), bitmap_.Height())) return;
  host_.MessageBox(
      "Le navigateur n'a pas permis de mettre le dessin dans le presse-papier. "
      "« Sauver l'écran (.SVG) » ou « Sauver l'écran (.Jpg) » l'enregistrent dans un fichier.",
      "Vorn", MessageIcon::Information);
}

}  // namespace vorn
