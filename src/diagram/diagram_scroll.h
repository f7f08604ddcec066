// How a view of the phase diagram `width` by `height` pixels scrolls, in the
// window as in the page: by whole steps across, at the width that fits all
// the steps within the limits, and by pixels down.
#pragma once

namespace vorn {

class StepRecord;

struct DiagramScroll {
  int stepWidth = 0;
  int shownSteps = 1;     // the steps that fit across, one at least
  int lastFirstStep = 0;  // the first step shown when scrolled to the end
  int lastTop = 0;        // the top row shown when scrolled to the bottom
};

// For `record`, or for an empty view without one.
DiagramScroll ScrollOf(const StepRecord* record, int width, int height);

}  // namespace vorn
