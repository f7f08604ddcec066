// The whole displacement-step diagram of a run as a picture file, painted as
// the diagram window paints it. A long run's picture is hundreds of thousands
// of pixels wide, so it is painted and encoded a band of rows at a time and
// never held whole.
#pragma once

#include <QImage>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "diagram/diagram_drawing.h"
#include "diagram/diagram_labels.h"
#include "sim/step_record.h"

namespace vorn {

// The PNG file's bytes; nothing when the memory for the picture or the file
// is refused. The texts need the application's fonts.
std::optional<std::vector<std::uint8_t>> DiagramPngBytes(const StepRecord& record,
                                                         const DiagramLabels& labels);

// Paints the part `view` shows, bandRows rows at a time from the top, and hands
// each band to `take` with the number of its rows that belong to the picture
// (the last band may have fewer). Stops at the first false from `take`.
// Returns false then, and when the memory for a band, or for a figure on it,
// is refused.
using DiagramBandTaker = std::function<bool(const QImage& band, int rows)>;
bool PaintDiagramBands(const StepRecord& record, const DiagramLabels& labels,
                       const DiagramView& view, int bandRows, const DiagramBandTaker& take);

}  // namespace vorn
