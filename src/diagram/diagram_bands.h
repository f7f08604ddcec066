// The whole diagram of a long run as a picture too large to hold at once: a
// run of 20,000 steps is 60,000 pixels wide. It is cut across into bands of
// whole rows, top to bottom, each drawn on a picture of its own size and
// handed on before the next is drawn.
#pragma once

#include <cstddef>
#include <vector>

#include "diagram/diagram_canvas.h"
#include "diagram/diagram_drawing.h"
#include "diagram/diagram_labels.h"
#include "sim/step_record.h"

namespace vorn {

// The views of the bands of `whole`, top to bottom: each as wide as `whole`,
// at most `maxRows` rows high and, but for a single row, `maxPixels` pixels.
std::vector<DiagramView> DiagramBands(const DiagramView& whole, int maxRows, std::size_t maxPixels);

// Draws the band `band` shows (one of DiagramBands) on a white canvas of its
// size: the same pixels as that part of the whole diagram. Figures and texts
// that cannot reach the band are left out, so that a band costs little more
// than what it shows.
void DrawDiagramBand(DiagramCanvas& canvas, const StepRecord& record, const DiagramLabels& labels,
                     const DiagramView& band);

}  // namespace vorn
