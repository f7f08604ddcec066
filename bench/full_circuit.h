// A circuit with every table at the most its commands let a user reach, wired
// so that a time step does real work: supplies feed junctions, junctions feed
// the control elements, memories and sequencers, element outputs drive the
// valve pilots, and the valves feed the cylinders.
#pragma once

#include "model/circuit.h"

namespace vorn::bench {

// Fills c (reset first): 26 cylinders, 21 valves with their 42 actuators, 54
// control elements, 19 memories, 4 sequencers, 49 of each supply and junction,
// 100 power lines and 200 control lines of 11 vertices each, all attached at
// both ends, and 80 texts.
void BuildFullCircuit(Circuit& c);

// The same with the most timers, counters and flow controls that still leave
// a circuit doing the same work: every control element a timer (on-delay and
// off-delay in turn, delays 1 to 4), every memory a counter (presets 1 to 3,
// cleared by an element's output), and of the 21 valves 7 directional ones,
// each driving a double-acting cylinder through a flow control on each port
// (slowdowns 1 to 9), which takes the other 14; the 19 other cylinders are
// single-acting, fed from the junctions.
void BuildFullCircuitWithTimedParts(Circuit& c);

// Names the parts of the full circuit ("e1".. its control elements, "y1".. its
// valve actuators, "m1".. its memories), what a chart reads and drives.
void NameFullCircuit(Circuit& c);

// Gives the named full circuit a GRAFCET of `steps` steps (numbers 0 ..
// steps - 1, step 0 initial) in a loop: each step feeds one pilot and
// another while an element is on (every tenth sets a memory as it becomes
// active), each transition leaves after two time steps or on an element's
// rising edge while another is on.
void AddLoopGrafcet(Circuit& c, int steps);

}  // namespace vorn::bench
