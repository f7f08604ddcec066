// The parts whose state lives through a run (the timers and counters of the
// kinds to come): their settings stay with the circuit, apart from their run
// state (model/part_extras.h); the run state is set back when a run starts,
// and each time step moves it on once, before the propagation, from the
// states the last step left, whatever the number of passes the propagation
// takes. A kind with such a state has a row here; today's kinds have none.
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

// The rows of the program's kinds.
std::span<const ElementStepRule> ElementStepRules();

// Clears the run state of every part in use, then lets each row start its parts.
void StartParts(Circuit& c, std::span<const ElementStepRule> rules = ElementStepRules());

// Moves the run state of every part with a row on by one time step.
void StepParts(Circuit& c, std::span<const ElementStepRule> rules = ElementStepRules());

}  // namespace vorn::sim
