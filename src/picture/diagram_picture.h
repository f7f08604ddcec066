// The whole displacement-step diagram of a run as a picture file, painted as
// the diagram window paints it.
#pragma once

#include <cstdint>
#include <vector>

#include "diagram/diagram_labels.h"
#include "sim/step_record.h"

namespace vorn {

// The PNG file's bytes. The texts need the application's fonts.
std::vector<std::uint8_t> DiagramPngBytes(const StepRecord& record, const DiagramLabels& labels);

}  // namespace vorn
