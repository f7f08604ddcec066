// The record a StepRecorder keeps beside run mode's drawing: one step when
// run mode starts and one per click on the clock, each with the devices the
// user clicked before it, and not the changes the simulation makes itself;
// the manual devices as each step found them.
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
  AddValve(c, valvetype::ThreeTwo, actuatorkind::PushButton, actuatorkind::Detent, 400, 300,
           1);  // push button and detent: the user's to click
  const int detent = c.valve.count;
  StepRecorder recorder(c);
  ObserverPair both(view, recorder);
  EnterRunMode(ws, both);
  RunClick(ws, both, {pick::ControlElement, static_cast<std::int16_t>(button)});
  RunClick(ws, both, {pick::Valve, static_cast<std::int16_t>(detent)});
  RunClick(ws, both, ClockPick);  // the pilot switches the valve, the button springs back
  RunClick(ws, both, ClockPick);
  RunClick(ws, both, {pick::Valve, static_cast<std::int16_t>(valve)});  // piloted: ignored
  RunClick(ws, both, ClockPick);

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

// A push button, like a valve worked by hand against a spring, is back at
// rest when the step is recorded; its column holds what the step used,
// pressed on the one step it was clicked before. Clicked twice, it was at rest
// again when the step came.
TEST_F(StepRecordTest, ManualDevicesAsEachStepFoundThem) {
  BuildExample();
  AddControlElement(c, elementkind::LatchingSwitch, 2, 500, 60);  // on from the start
  const int latching = c.controlElement.count;
  AddControlElement(c, elementkind::RollerSwitch, 1, 500, 200);
  AddControlElement(c, elementkind::HandContact5, 1, 500, 300);
  const int contact = c.controlElement.count;
  AddControlElement(c, elementkind::AndCell, 1, 500, 400);
  AddValve(c, valvetype::TwoTwoClosed, actuatorkind::PushButton, actuatorkind::Spring, 400, 300, 1);
  const int handValve = c.valve.count;
  StepRecorder recorder(c);
  ObserverPair both(view, recorder);
  const auto click = [&](int element) {
    RunClick(ws, both, {pick::ControlElement, static_cast<std::int16_t>(element)});
  };
  const auto tick = [&] { RunClick(ws, both, ClockPick); };
  EnterRunMode(ws, both);
  click(button);
  tick();  // 1: the button pressed
  click(latching);
  tick();  // 2: the latching switch off
  click(button);
  click(button);
  click(contact);
  RunClick(ws, both, {pick::Valve, static_cast<std::int16_t>(handValve)});
  tick();  // 3: the button down and up again; the hand contact on, and it stays on; the hand valve
  tick();  // 4

  const StepRecord& r = recorder.Record();
  ASSERT_EQ(r.ButtonElements(), (std::vector<int>{button, latching, contact}));
  ASSERT_EQ(r.Steps(), 5);
  const std::vector<std::vector<bool>> expected = {{false, true, false},
                                                   {true, true, false},
                                                   {false, false, false},
                                                   {false, false, true},
                                                   {false, false, true}};
  for (int s = 0; s < r.Steps(); ++s)
    for (int k = 0; k < r.Buttons(); ++k)
      EXPECT_EQ(r.ButtonPressed(s, k),
                expected[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)])
          << "step " << s << ", column " << k;
  // The valve the button pilots switched on the step it was pressed.
  EXPECT_EQ(r.ValvePosition(1, 0), 2);
  EXPECT_EQ(r.ValvePosition(3, 0), 1);
  for (int s = 0; s < r.Steps(); ++s)
    EXPECT_EQ(r.ValvePosition(s, handValve - 1), s == 3 ? 2 : 1) << "step " << s;
}

}  // namespace
}  // namespace vorn::test
