// The export commands of the "Fichier" menu: the circuit as an SVG file, the
// drawing bitmap as a JPEG file, on the clipboard or handed to a paint program
// for printing, and the circuit drawn again into an enhanced metafile. Each
// chosen file becomes the circuit's file name; a file that cannot be written
// is reported in a message box and any previous file stays whole.
#pragma once

#include <string>
#include <string_view>

#include "export/picture_desk.h"
#include "workspace/host.h"
#include "workspace/workspace.h"

namespace vorn {

inline constexpr std::string_view PaintFileName = "Temporaire.bmp";

// The dialog of the JPEG export, proposing `name` ("*.jpg" at first).
FileDialogSpec JpegDialog(const std::string& name);
// The dialog of the metafile export, proposing the circuit's file name with ".EMF".
FileDialogSpec EmfDialog(const AppState& app);

// "Sauver l'écran (.SVG)": asks for a file name (proposing the circuit's name
// with ".svg") and writes the SVG there; the zoom is the same afterwards
// whatever happens.
void ExportSvg(Workspace& ws);

// "Sauver l'écran (.Jpg)": asks for a name, forces ".jpg" on it and writes the
// bitmap there as a JPEG.
void ExportJpeg(Workspace& ws, PictureDesk& pictures);

// "Sauver l'écran (.EMF)": the metafile is one pixel higher than the image
// control of imageWidth x imageHeight; the dialog proposes the circuit's file
// name with ".EMF", which the chosen name gets too.
void ExportEmf(Workspace& ws, PictureDesk& pictures, int imageWidth, int imageHeight);

// "Mspaint (.Bmp) (Pour imprimer)": writes the bitmap to "Temporaire.bmp" in
// the private folder inside `tempRoot` and starts the paint program on it.
void PrintWithPaintProgram(Workspace& ws, PictureDesk& pictures, const std::string& tempRoot);

// "Presse papier": the bitmap replaces the clipboard's content.
void CopyDrawingToClipboard(PictureDesk& pictures);

}  // namespace vorn
