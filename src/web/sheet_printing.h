// The lesson sheet printed from the page, as the desktop prints it and
// vorn-cli pdf writes it on A4: laid out by the sheet's layer, drawn as SVG
// pages whose texts are the page's font, and handed to the browser's print
// dialog. In black and white while the drawing is, as on the desktop.
#pragma once

#include "bitmap/bitmap_surface.h"
#include "diagram/sheet_diagram_layout.h"
#include "sim/step_record.h"
#include "workspace/workspace.h"

namespace vorn {

// The sheet of the circuit of `ws` as `drawing` shows it, with the diagram
// of `record` (null for none) where `place` says.
void PrintLessonSheet(const Workspace& ws, const BitmapSurface& drawing, const StepRecord* record,
                      DiagramPlace place);

}  // namespace vorn
