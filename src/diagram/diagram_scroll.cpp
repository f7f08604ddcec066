#include "diagram/diagram_scroll.h"

#include <algorithm>

#include "diagram/diagram_drawing.h"
#include "sim/step_record.h"

namespace vorn {

DiagramScroll ScrollOf(const StepRecord* record, int width, int height) {
  DiagramScroll scroll;
  scroll.stepWidth = record ? FittingStepWidth(*record, width) : DiagramMaxStepWidth;
  scroll.shownSteps = std::max(1, (width - DiagramLabelWidth - 20) / scroll.stepWidth + 1);
  if (record) {
    scroll.lastFirstStep = std::max(0, record->Steps() - scroll.shownSteps);
    scroll.lastTop = std::max(0, DiagramHeight(*record) - height);
  }
  return scroll;
}

}  // namespace vorn
