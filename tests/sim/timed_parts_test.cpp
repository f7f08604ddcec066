// The timers and the counter in a run: their state moves on once a time step,
// before the propagation, from what the step before left, and their outputs
// follow from it in the control passes. Each case gives the input of every
// time step (what a latching switch the test works feeds in) and the output
// and the count each step leaves.
#include <gtest/gtest.h>

#include <string>

#include "sim/propagation.h"
#include "sim/time_step.h"
#include "sim_fixture.h"

namespace vorn::test {
namespace {

using namespace signal;

using TimedPartsTest = SimTest;

// One character a step: '1' on, '0' off.
bool At(const std::string& steps, std::size_t t) {
  return steps[t] == '1';
}

struct TimerCase {
  const char* what;
  std::uint8_t kind;
  std::uint16_t delay;
  std::string input;   // the timer's input during each step
  std::string output;  // its output line after each step
  std::string count;   // the steps counted after each step, one digit a step
};

TEST_F(TimedPartsTest, TimersCountTheStepsOfTheirInput) {
  const TimerCase cases[] = {
      // On three steps, the output comes on in the fourth and goes off in the
      // step the input does; on for two steps only, the input drops one step
      // before the count and the output never comes on; the count restarts.
      {"on-delay 3", elementkind::OnDelayTimer, 3, "1111101101111", "0001100000001",
       "0123330120123"},
      {"on-delay 1", elementkind::OnDelayTimer, 1, "11011", "01001", "01101"},
      // The output follows the input going on at once and lets go three steps
      // after it went off; on again before that, it stays on and counts again.
      {"off-delay 3", elementkind::OffDelayTimer, 3, "1000010010000", "1111011111110",
       "0012330120123"},
      {"off-delay 1", elementkind::OffDelayTimer, 1, "10100", "11110", "00101"},
  };
  for (const TimerCase& k : cases) {
    SCOPED_TRACE(k.what);
    ResetCircuit(c);
    AddControlElement(c, elementkind::LatchingSwitch, 1, 100, 100);
    AddControlElement(c, k.kind, 1, 200, 100);
    c.controlElement.Extra(2).settings.value = k.delay;
    FeedControl(End(pick::ControlElement, 1, 2));
    ControlLine(End(pick::ControlElement, 1, 3), End(pick::ControlElement, 2, 1));
    FeedControl(End(pick::ControlElement, 2, 2));
    const int out = Stub(c, c.controlLine, End(pick::ControlElement, 2, 3));

    StartRun(c, view);
    std::string output, count;
    for (std::size_t t = 0; t < k.input.size(); ++t) {
      SetElementPosition(c, view, 1, At(k.input, t) ? 2 : 1);
      TimeStep(c, view);
      output += std::to_string(c.controlLine[out].state);
      count += std::to_string(c.controlElement.Extra(2).run.count);
    }
    EXPECT_EQ(output, k.output);
    EXPECT_EQ(count, k.count);
    EXPECT_EQ(c.controlElement.Extra(2).settings.value, k.delay);
  }
}

struct CounterCase {
  const char* what;
  std::uint16_t preset;
  std::string input, reset;
  std::string output, count;
};

TEST_F(TimedPartsTest, TheCounterCountsRisingEdgesUntilItsReset) {
  const CounterCase cases[] = {
      // An input held on counts once; the third edge reaches the preset and
      // the output comes on from the step after it; the reset held two steps
      // clears the count and swallows the edge it covers, and the input still
      // on when it lets go is no new edge.
      {"preset 3", 3, "110101001101010", "000000011000000", "000000110000000", "011122330000112"},
      {"preset 1", 1, "1010", "0000", "0111", "0112"},
  };
  for (const CounterCase& k : cases) {
    SCOPED_TRACE(k.what);
    ResetCircuit(c);
    AddControlElement(c, elementkind::LatchingSwitch, 1, 100, 100);
    AddControlElement(c, elementkind::LatchingSwitch, 1, 150, 100);
    AddCounter(c, 300, 100);
    c.memory.Extra(1).settings.value = k.preset;
    for (int sw = 1; sw <= 2; ++sw) {
      FeedControl(End(pick::ControlElement, sw, 2));
      ControlLine(End(pick::ControlElement, sw, 3), End(pick::Memory, 1, sw));
    }
    FeedControl(End(pick::Memory, 1, 4));
    const int out = Stub(c, c.controlLine, End(pick::Memory, 1, 3));

    StartRun(c, view);
    std::string output, count;
    for (std::size_t t = 0; t < k.input.size(); ++t) {
      SetElementPosition(c, view, 1, At(k.input, t) ? 2 : 1);
      SetElementPosition(c, view, 2, At(k.reset, t) ? 2 : 1);
      TimeStep(c, view);
      output += std::to_string(c.controlLine[out].state);
      count += std::to_string(c.memory.Extra(1).run.count);
      // A counter is no memory: its count input sets nothing.
      EXPECT_EQ(c.memory[1].position, 1) << "step " << t + 1;
    }
    EXPECT_EQ(output, k.output);
    EXPECT_EQ(count, k.count);
  }
}

// A memory beside a counter is set and reset as before, and the counter gives
// nothing without its supply.
TEST_F(TimedPartsTest, AMemoryBesideACounterIsStillAMemory) {
  AddControlElement(c, elementkind::LatchingSwitch, 2, 100, 100);
  AddMemory(c, 1, 300, 100);
  AddCounter(c, 300, 200);
  c.memory.Extra(2).settings.value = 1;
  FeedControl(End(pick::ControlElement, 1, 2));
  ControlLine(End(pick::ControlElement, 1, 3), End(pick::Memory, 1, 1));
  ControlLine(End(pick::ControlElement, 1, 3), End(pick::Memory, 2, 1));
  FeedControl(End(pick::Memory, 1, 4));
  const int memoryOut = Stub(c, c.controlLine, End(pick::Memory, 1, 3));
  const int counterOut = Stub(c, c.controlLine, End(pick::Memory, 2, 3));
  StartRun(c, view);
  for (int t = 0; t < 3; ++t) TimeStep(c, view);
  EXPECT_EQ(c.memory[1].position, 2);
  EXPECT_EQ(c.controlLine[memoryOut].state, On);
  EXPECT_EQ(c.memory.Extra(2).run.count, 1);
  EXPECT_EQ(c.controlLine[counterOut].state, Off);
}

// The first step of a run counts from nothing, whatever the inputs of the
// records held when it started (the last step of a run before, a file).
TEST_F(TimedPartsTest, ARunStartsCountingFromNothing) {
  AddControlElement(c, elementkind::LatchingSwitch, 2, 100, 100);
  AddControlElement(c, elementkind::OnDelayTimer, 1, 200, 100);
  AddCounter(c, 300, 100);
  c.controlElement.Extra(2).settings.value = 2;
  c.memory.Extra(1).settings.value = 1;
  FeedControl(End(pick::ControlElement, 1, 2));
  ControlLine(End(pick::ControlElement, 1, 3), End(pick::ControlElement, 2, 1));
  ControlLine(End(pick::ControlElement, 1, 3), End(pick::Memory, 1, 1));
  StartRun(c, view);
  for (int t = 0; t < 3; ++t) TimeStep(c, view);
  ASSERT_EQ(c.controlElement.Extra(2).run.count, 2);
  ASSERT_EQ(c.memory.Extra(1).run.count, 1);

  // A new run with the switch off: the inputs the last step left are gone.
  SetElementPosition(c, view, 1, 1);
  StartRun(c, view);
  TimeStep(c, view);
  EXPECT_EQ(c.controlElement.Extra(2).run.count, 0);
  EXPECT_EQ(c.memory.Extra(1).run.count, 0);
  // Switched on again, the counter sees an edge.
  SetElementPosition(c, view, 1, 2);
  TimeStep(c, view);
  TimeStep(c, view);
  EXPECT_EQ(c.controlElement.Extra(2).run.count, 1);
  EXPECT_EQ(c.memory.Extra(1).run.count, 1);
}

}  // namespace
}  // namespace vorn::test
