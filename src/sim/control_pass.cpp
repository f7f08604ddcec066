// The control phase: signals travel from the control supplies through lines,
// junctions, elements, memories and sequencers. Each pass applies the rules
// in a fixed order, each over its whole table in ascending order, so a signal
// crosses one junction or element per pass. Where a rule tests a line and
// then writes through its ends, the test is made once and the last matching
// end wins.
#include "sim/propagation_detail.h"

namespace vorn::sim {

namespace {

using namespace signal;

// Determined lines give their state to the junctions they touch; the last
// line in table order wins.
void LinesToJunctions(Circuit& c) {
  for (int i = 1; i <= InUse(c.controlLine); ++i) {
    const ControlLine& line = c.controlLine[i];
    if (line.state == Undetermined) continue;
    for (int e = 1; e <= 2; ++e)
      if (Junction* j = Attached(c.controlJunction, line.ends[e])) j->state = line.state;
  }
}

// Determined lines give their state to the element inputs (points 1, 2).
void LinesToElementInputs(Circuit& c) {
  for (int i = 1; i <= InUse(c.controlLine); ++i) {
    const ControlLine& line = c.controlLine[i];
    if (line.state == Undetermined) continue;
    for (int e = 1; e <= 2; ++e) {
      const LineEnd& end = line.ends[e];
      if (end.point != 1 && end.point != 2) continue;
      if (std::uint8_t* in = AttachedPoint(c.controlElement, end)) *in = line.state;
    }
  }
}

// Every element computes its output from its inputs (and a timer from its run state).
void UpdateElements(Circuit& c) {
  for (int i = 1; i <= InUse(c.controlElement); ++i) {
    ControlElement& e = c.controlElement[i];
    e.pointState[3] = ElementOutput(e, c.controlElement.Extra(i).run);
  }
}

bool IsCounter(const Circuit& c, int memory) {
  return c.memory.Extra(memory).kind == memorykind::Counter;
}

// Undetermined lines take a determined element output, then a determined
// junction state.
void OutputsAndJunctionsToLines(Circuit& c) {
  for (int i = 1; i <= InUse(c.controlLine); ++i) {
    ControlLine& line = c.controlLine[i];
    if (line.state != Undetermined) continue;
    for (int e = 1; e <= 2; ++e) {
      const LineEnd& end = line.ends[e];
      if (end.point != 3) continue;
      if (const std::uint8_t* out = AttachedPoint(c.controlElement, end))
        if (*out != Undetermined) line.state = *out;
    }
    for (int e = 1; e <= 2; ++e)
      if (const Junction* j = Attached(c.controlJunction, line.ends[e]))
        if (j->state != Undetermined) line.state = j->state;
  }
}

// Lines carrying a signal set the memory inputs and every sequencer point
// they touch. Nothing clears these bytes before the next step.
void LinesToMemoryAndSequencerInputs(Circuit& c) {
  for (int i = 1; i <= InUse(c.controlLine); ++i) {
    const ControlLine& line = c.controlLine[i];
    if (line.state != On) continue;
    for (int e = 1; e <= 2; ++e) {
      const LineEnd& end = line.ends[e];
      if (end.point == 3) continue;
      if (std::uint8_t* in = AttachedPoint(c.memory, end)) *in = On;
    }
    for (int e = 1; e <= 2; ++e)
      if (std::uint8_t* p = AttachedPoint(c.sequencer, line.ends[e])) *p = On;
  }
}

// Set wins alone, reset wins alone, both or neither keep the stored state.
// A counter has no such state: its count moves on in the step's hook.
void UpdateMemoryStates(Circuit& c, StepObserver& view) {
  for (int i = 1; i <= InUse(c.memory); ++i) {
    Memory& m = c.memory[i];
    if (!IsCounter(c, i)) {
      const bool set = m.pointState[1] == On;
      const bool reset = m.pointState[2] == On;
      if (set && !reset) m.position = 2;
      if (!set && reset) m.position = 1;
    }
    view.MemoryUpdated(i);
  }
}

// A set memory, or a counter whose count the hook found at its preset, gives
// its supply's signal.
void UpdateMemoryOutputs(Circuit& c) {
  for (int i = 1; i <= InUse(c.memory); ++i) {
    Memory& m = c.memory[i];
    const bool on = IsCounter(c, i) ? c.memory.Extra(i).run.output != 0 : m.position != 1;
    m.pointState[3] = (on && m.pointState[4] == On) ? On : Off;
  }
}

bool IsSequencerOutput(int point) {
  using namespace seqpoint;
  return (point >= Output(1) && point <= Output(8)) || point == SpareOutput;
}

// Lines not yet carrying a signal read the memory outputs, then the
// sequencer points. This is the only way a line at 0 can still become 1.
void MemoryAndSequencerOutputsToLines(Circuit& c) {
  for (int i = 1; i <= InUse(c.controlLine); ++i) {
    ControlLine& line = c.controlLine[i];
    if (line.state == On) continue;
    for (int e = 1; e <= 2; ++e) {
      const LineEnd& end = line.ends[e];
      if (end.point != 3) continue;
      if (const std::uint8_t* out = AttachedPoint(c.memory, end)) line.state = *out;
    }
    for (int e = 1; e <= 2; ++e) {
      const LineEnd& end = line.ends[e];
      const std::uint8_t* p = AttachedPoint(c.sequencer, end);
      if (!p) continue;
      if (*p == On)
        line.state = On;
      else if (*p == Off && IsSequencerOutput(end.point))
        line.state = Off;
    }
  }
}

// One sequencer advances at most one step per pass.
void UpdateSequencer(Circuit& c, StepObserver& view, int index) {
  Sequencer& q = c.sequencer[index];
  const int n = q.stepCount;
  int k = q.currentStep;
  // Beyond eight steps, or with a current step past the last one, the points
  // of a step would lie outside the record: such a sequencer stands still.
  if (n < 2 || n > 8 || k > n) return;
  auto& p = q.pointState;

  using namespace seqpoint;
  if (p[Reset] == On) k = 0;
  if (k != 0 && p[Enable] == On) p[Output(k)] = On;
  p[EndOfCycle] = (k == n && p[Condition(k)] == On) ? On : Off;
  if (k == 1) p[StepOneActive] = On;
  if (k == 0) {
    if (p[Start] == On) k = 1;
  } else if (k != n) {
    if (p[Enable] == On && p[Condition(k)] == On) k = k % n + 1;
  } else {
    if (p[Start] == On && p[Condition(n)] == On) k = 1;
  }
  q.currentStep = static_cast<std::uint8_t>(k);
  view.SequencerUpdated(index);
}

}  // namespace

void ControlPass(Circuit& c, StepObserver& view) {
  LinesToJunctions(c);
  LinesToElementInputs(c);
  UpdateElements(c);
  OutputsAndJunctionsToLines(c);
  LinesToMemoryAndSequencerInputs(c);
  UpdateMemoryStates(c, view);
  UpdateMemoryOutputs(c);
  MemoryAndSequencerOutputsToLines(c);
  for (int i = 1; i <= InUse(c.sequencer); ++i) UpdateSequencer(c, view, i);
}

}  // namespace vorn::sim
