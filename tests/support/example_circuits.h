// The teaching circuits kept in examples/, each built by its own function.
#pragma once

#include <span>

#include "support/example_builder.h"

namespace vorn::test {

struct ExampleCircuit {
  const char* fileName;  // inside examples/
  void (*build)(ExampleBuilder&);
};

// A push button pilots a 3/2 valve with spring return that feeds a
// single-acting cylinder: the rod goes out only while the button is pressed.
void BuildSingleActing(ExampleBuilder& b);
// A double-acting cylinder behind a 5/2 valve with two pilots, one button each way.
void BuildPilotedControl(ExampleBuilder& b);
// Two buttons through an AND cell to cylinder A and an OR cell to cylinder B.
void BuildAndOr(ExampleBuilder& b);
// A memory set by one button and reset by another holds a cylinder out.
void BuildMemoryHold(ExampleBuilder& b);
// A latching start switch and two roller limit switches drive a cylinder back and forth.
void BuildBackAndForth(ExampleBuilder& b);
// A four-step sequencer runs A+ B+ A- B- with the rollers as step conditions.
void BuildSequence(ExampleBuilder& b);
// The back-and-forth cycle with an on-delay timer between a1 and the return:
// the rod waits at the end of its stroke before it comes back.
void BuildTimedReturn(ExampleBuilder& b);
// A back-and-forth cycle whose outstroke an inhibit cell stops once a counter
// of a1 has reached its preset; a reset button starts it again.
void BuildCountedCycles(ExampleBuilder& b);
// A double-acting cylinder with a one-way flow control on each port, worked by
// two buttons through a 5/2 valve: a slow outstroke, a fast instroke.
void BuildSpeeds(ExampleBuilder& b);
// Two double-acting cylinders A and B, their limit switches a0 a1 b0 b1 and a
// start button m, with no control line: a GRAFCET of five steps 0 to 4 runs
// the cycle A+ B+ A- B- through the names of the valves' pilots.
void BuildGrafcetCycle(ExampleBuilder& b);

// All of them, in the order of examples/README.md.
std::span<const ExampleCircuit> ExampleCircuits();

}  // namespace vorn::test
