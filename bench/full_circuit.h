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

}  // namespace vorn::bench
