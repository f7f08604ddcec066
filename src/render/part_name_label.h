// A part's name drawn beside its symbol, where its kind leaves room: above a
// cylinder, a valve, a logic cell, a timer, a memory, a counter and a
// sequencer, to the left of a button's or a switch's head, to the right of a
// flow control, under a supply or a junction. A part without
// a name draws nothing, so a circuit without names is drawn as it always was.
#pragma once

#include "model/circuit.h"
#include "render/draw_state.h"

namespace vorn {

// The name of record `index` of `table` (model/circuit.h, table::), in black
// at the drawing's small text size; the font height is left as it was.
void DrawPartName(const Circuit& c, DrawState& d, int table, int index);

}  // namespace vorn
