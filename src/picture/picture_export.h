// The pictures made from the drawing: the bitmap as a JPEG, BMP or PNG file
// or on the clipboard, and the circuit drawn again into an enhanced metafile.
#pragma once

#include <QImage>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/circuit.h"
#include "picture/emf_surface.h"
#include "render/draw_state.h"

namespace vorn {

inline constexpr int JpegQuality = 90;

// The bitmap as the JPEG file and as the BMP file the commands write, and as
// a PNG file (vorn-cli png). Each gives nothing when the bitmap is null or the
// memory for the file is refused.
std::optional<std::vector<std::uint8_t>> JpegFileBytes(const QImage& bitmap);
std::optional<std::vector<std::uint8_t>> BmpFileBytes(const QImage& bitmap);
std::optional<std::vector<std::uint8_t>> PngFileBytes(const QImage& bitmap);

// Draws the circuit in black and white at the current zoom onto a new
// recording of `metafile`, `width` x `height` pixels, and writes it to `path`.
// The drawing surface is the same afterwards, also after a failure.
std::optional<std::string> WriteEmfFile(const Circuit& c, DrawState& d, EmfSurface& metafile,
                                        int width, int height, const ReferenceDevice& reference,
                                        const std::string& path);

// The bitmap replaces the clipboard's content.
void CopyToClipboard(const QImage& bitmap);

}  // namespace vorn
