// The record a StepRecorder keeps beside run mode's drawing: one step when
// run mode starts and one per click on the clock, each with the devices the
// user clicked before it, and not the changes the simulation makes itself.
#include "sim/step_record.h"

#include <gtest/gtest.h>

#include <vector>

#include "run/run_mode.h"
#include "run_mode_fixture.h"

namespace vorn::test {
namespace {

class StepRecordTest : public RunModeTest {};

TEST_F(StepRecordTest, NotesTheUsersClicksBeforeEachStepAndNotTheSimulations) {
  BuildExample();
  AddValve(c, 0, 0, 6, 400, 300, 1);  // push button and detent: the user's to click
  const int detent = c.valve.count;
  StepRecorder recorder(c);
  ObserverPair both(view, recorder);
  EnterRunMode(ws, both);
  RunClick(ws, both, {pick::ControlElement, static_cast<std::int16_t>(button)});
  RunClick(ws, both, {pick::Valve, static_cast<std::int16_t>(detent)});
  RunClick(ws, both, {pick::Clock, 255});  // the pilot switches the valve, the button springs back
  RunClick(ws, both, {pick::Clock, 255});
  RunClick(ws, both, {pick::Valve, static_cast<std::int16_t>(valve)});  // piloted: ignored
  RunClick(ws, both, {pick::Clock, 255});

  const StepRecord& r = recorder.Record();
  ASSERT_EQ(r.Steps(), 4);
  const std::vector<OperatedDevice> first = {
      {pick::ControlElement, static_cast<std::int16_t>(button)},
      {pick::Valve, static_cast<std::int16_t>(detent)}};
  EXPECT_TRUE(r.Operated(0).empty());
  EXPECT_EQ(std::vector<OperatedDevice>(r.Operated(1).begin(), r.Operated(1).end()), first);
  EXPECT_TRUE(r.Operated(2).empty());
  EXPECT_TRUE(r.Operated(3).empty());
  // The cylinder went out on the one step the button was down, then back.
  EXPECT_EQ(r.CylinderPosition(0, 0), 2);
  EXPECT_EQ(r.CylinderPosition(1, 0), 3);
  EXPECT_EQ(r.CylinderPosition(2, 0), 2);
  EXPECT_EQ(r.ValvePosition(1, 1), 2) << "the detent valve stays where it was put";
}

}  // namespace
}  // namespace vorn::test
