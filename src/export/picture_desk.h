// What the picture commands ask of the platform: the drawing bitmap encoded
// as a file or put on the clipboard, the circuit recorded as an enhanced
// metafile, and a paint program started on a file. The window implements it
// with Qt (picture/qt_picture_desk.h); the commands themselves stay free of
// the platform, as they are behind Host.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/circuit.h"
#include "render/draw_state.h"

namespace vorn {

class PictureDesk {
 public:
  virtual ~PictureDesk() = default;

  // The drawing bitmap as a JPEG file and as a BMP file; nullopt when the
  // encoder fails (the memory for the file refused).
  virtual std::optional<std::vector<std::uint8_t>> BitmapAsJpeg() = 0;
  virtual std::optional<std::vector<std::uint8_t>> BitmapAsBmp() = 0;
  // The drawing bitmap replaces the clipboard's content.
  virtual void CopyBitmapToClipboard() = 0;

  // The metafile keeps its size in pixels from one recording to the next.
  virtual void SetMetafileSize(int width, int height) = 0;
  // Draws the circuit in black and white at the current zoom into a new
  // recording of that size and writes it to `path`; the drawing surface is
  // the same afterwards. Returns the French text of a failure.
  virtual std::optional<std::string> WriteMetafile(const Circuit& c, DrawState& d,
                                                   const std::string& path) = 0;

  // Starts the paint program on a bitmap file and does not wait.
  virtual void OpenInPaintProgram(const std::string& file) = 0;
};

}  // namespace vorn
