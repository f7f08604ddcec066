// The picture commands of the "Fichier" menu: the drawing bitmap saved as a
// JPEG, the circuit drawn again into an enhanced metafile, the bitmap handed
// to a paint program for printing, and the bitmap put on the clipboard.
#pragma once

#include <QImage>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/host.h"
#include "app/workspace.h"
#include "export/emf_surface.h"
#include "export/paint_program.h"

namespace vorn {

inline constexpr int JpegQuality = 90;
inline constexpr std::string_view PaintFileName = "Temporaire.bmp";

// The dialog of the JPEG export, proposing `name` ("*.jpg" at first).
FileDialogSpec JpegDialog(const std::string& name);
// The dialog of the metafile export, proposing the circuit's file name with ".EMF".
FileDialogSpec EmfDialog(const AppState& app);

// The bitmap as the JPEG file and as the BMP file the commands write.
std::optional<std::vector<std::uint8_t>> JpegFileBytes(const QImage& bitmap);
std::vector<std::uint8_t> BmpFileBytes(const QImage& bitmap);

// Draws the circuit in black and white at the current zoom onto a new
// recording of `metafile`, `width` x `height` pixels, and writes it to `path`.
// The drawing surface is the same afterwards, also after a failure.
std::optional<std::string> WriteEmfFile(const Circuit& c, DrawState& d, EmfSurface& metafile,
                                        int width, int height, const ReferenceDevice& reference,
                                        const std::string& path);

// "Sauver l'écran (.Jpg)": asks for a name, forces ".jpg" on it, makes it the
// circuit's file name and writes the bitmap there as a JPEG.
void Sauverlimage1Click(Workspace& ws, const QImage& bitmap);

// "Sauver l'écran (.EMF)": the metafile is one pixel higher than the image
// control of imageWidth x imageHeight; the dialog proposes the circuit's file
// name with ".EMF", which the chosen name gets too.
void SauverlimageEMF1Click(Workspace& ws, EmfSurface& metafile, int imageWidth, int imageHeight,
                           const ReferenceDevice& reference);

// "Mspaint (.Bmp) (Pour imprimer)": writes the bitmap to "Temporaire.bmp" in
// the private folder inside `tempRoot`, makes that the circuit's file name and
// starts the paint program on it.
void MspaintBmp1Click(Workspace& ws, const QImage& bitmap, const std::string& tempRoot,
                      const ProgramStarter& start);

// "Presse papier": the bitmap replaces the clipboard's content.
void Pressepapier1Click(const QImage& bitmap);

}  // namespace vorn
