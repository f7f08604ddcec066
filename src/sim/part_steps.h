// The parts whose state lives through a run (the timers and the counters):
// their settings stay with the circuit, apart from their run state
// (model/part_extras.h); the run state is set back when a run starts, and
// each time step moves it on once, before the propagation, from the states
// the last step left, whatever the number of passes the propagation takes.
// A kind with such a state has a row here.
//
// So a step's propagation works from what the steps before it did, and an
// output that a count switches on shows from the step after the one that
// completed the count:
// - on-delay timer, delay d: its input on in steps t .. t + d - 1 (and off in
//   step t - 1), the hook of step t + d finds d steps counted: its output
//   carries the supply from step t + d as long as the input stays on; in the
//   step the input goes off the output is off (the control pass sees the
//   input), and the next hook counts from 0 again;
// - off-delay timer, delay d: its output carries the supply in every step its
//   input is on (the control pass sees it); the input off from step t on, the
//   hooks of steps t + 1 .. t + d count 1 .. d, and the output is off from
//   step t + d; the input on again before that starts the count again;
// - counter, preset p: the count input on in step t and off in step t - 1 is
//   one more, counted by the hook of step t + 1 unless the reset was on in
//   step t (then the count is 0); the output carries the supply from the step
//   whose hook finds the count at p or more.
// The flow controls' waited steps move on with the cylinders (sim/motion.h);
// here they are only set back.
#pragma once

#include <cstdint>
#include <span>

#include "model/circuit.h"

namespace vorn::sim {

struct ElementStepRule {
  std::uint8_t kind;  // the control element's kind
  // As a run starts, after its run state was cleared.
  void (*start)(const ElementSettings& settings, ElementRunState& run);
  // Once per time step.
  void (*step)(const ControlElement& element, const ElementSettings& settings,
               ElementRunState& run);
};

// The same for a memory record of a kind (memorykind) with a state of its own.
struct MemoryStepRule {
  std::uint8_t kind;  // MemoryExtras.kind
  void (*start)(const ElementSettings& settings, ElementRunState& run);
  void (*step)(const Memory& memory, const ElementSettings& settings, ElementRunState& run);
};

// The rows of the program's kinds.
std::span<const ElementStepRule> ElementStepRules();
std::span<const MemoryStepRule> MemoryStepRules();

// Clears the run state of every control element, valve and memory in use,
// sets the input bytes of the parts with a row back to their idle values (so
// that the first hook of a run finds nothing on, whatever the records held),
// then lets each row start its parts.
void StartParts(Circuit& c, std::span<const ElementStepRule> rules = ElementStepRules(),
                std::span<const MemoryStepRule> memoryRules = MemoryStepRules());

// Moves the run state of every part with a row on by one time step.
void StepParts(Circuit& c, std::span<const ElementStepRule> rules = ElementStepRules(),
               std::span<const MemoryStepRule> memoryRules = MemoryStepRules());

}  // namespace vorn::sim
