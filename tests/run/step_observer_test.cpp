// What the simulation reports, in order, and a second listener attached beside
// run mode's drawing: it hears the same reports and changes nothing drawn.
#include "sim/step_observer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "run/run_mode.h"
#include "run_mode_fixture.h"
#include "sim/sim_texts.h"
#include "sim/time_step.h"

namespace vorn::test {
namespace {

// Writes every report down as a short line.
class Recorder : public StepObserver {
 public:
  std::vector<std::string> log;

  void ValveSetting(int i) override { Note("ValveSetting", i); }
  void ValveSet(int i) override { Note("ValveSet", i); }
  void ElementToggling(int i) override { Note("ElementToggling", i); }
  void ElementToggled(int i) override { Note("ElementToggled", i); }
  void CylinderMoving(int i) override { Note("CylinderMoving", i); }
  void CylinderMoved(int i) override { Note("CylinderMoved", i); }
  void MemoryUpdated(int i) override { Note("MemoryUpdated", i); }
  void SequencerUpdated(int i) override { Note("SequencerUpdated", i); }
  void SignalsPropagated() override { log.push_back("SignalsPropagated"); }
  void CylinderStalled(int i, std::string_view warning) override {
    log.push_back("CylinderStalled " + std::to_string(i) + " " + std::string(warning));
  }
  void CycleStarting() override { log.push_back("CycleStarting"); }
  void CycleStarted() override { log.push_back("CycleStarted"); }

 private:
  void Note(const char* what, int i) { log.push_back(what + (" " + std::to_string(i))); }
};

class StepObserverTest : public RunModeTest {};

TEST_F(StepObserverTest, ReportsEveryChangeOfTheExampleCycleInOrder) {
  BuildExample();
  Recorder recorder;
  ObserverPair both(view, recorder);
  EnterRunMode(ws, both);
  RunClick(ws, both, {pick::ControlElement, static_cast<std::int16_t>(button)});
  RunClick(ws, both, ClockPick);

  const std::vector<std::string> expected = {
      // Entering: the button is at rest and the valve is piloted, so the
      // first cycle changes nothing.
      "CycleStarting", "CycleStarted",
      // The user's click.
      "ElementToggling 1", "ElementToggled 1",
      // The clock: the pilot switches the valve, the lines take their states,
      // the cylinder moves out, and the next cycle releases the button.
      "ValveSetting 1", "ValveSet 1", "SignalsPropagated", "CylinderMoving 1", "CylinderMoved 1",
      "CycleStarting", "ElementToggling 1", "ElementToggled 1", "CycleStarted"};
  EXPECT_EQ(recorder.log, expected);
  EXPECT_EQ(c.cylinder[cylinder].position, 3);
}

TEST_F(StepObserverTest, ASecondListenerChangesNothingDrawnOrShown) {
  BuildExample();
  const Circuit start = c;
  auto run = [&](StepObserver& listener) {
    c = start;
    surface.Clear();
    host.statuses.clear();
    EnterRunMode(ws, listener);
    for (int i = 0; i < 3; ++i) {
      RunClick(ws, listener, {pick::ControlElement, static_cast<std::int16_t>(button)});
      RunClick(ws, listener, ClockPick);
    }
    std::vector<std::string> shown = surface.calls;
    for (const ShownStatus& s : host.statuses) shown.push_back(s.text);
    return shown;
  };
  const auto alone = run(view);
  Recorder recorder;
  ObserverPair both(view, recorder);
  EXPECT_EQ(run(both), alone);
  EXPECT_FALSE(recorder.log.empty());
}

TEST_F(StepObserverTest, MemoriesAndSequencersAreReportedInEveryControlPass) {
  AddMemory(c, 1, 100, 100);
  AddMemory(c, 1, 100, 200);
  AddSequencer(c, 3, 300, 300);
  AddCylinder(c, cylinderkind::DoubleActing, 300, 60);  // double-acting, fed on neither side
  Recorder recorder;
  TimeStep(c, recorder);
  const auto count = [&](const std::string& line) {
    return std::count(recorder.log.begin(), recorder.log.end(), line);
  };
  EXPECT_EQ(count("MemoryUpdated 1"), 16);
  EXPECT_EQ(count("MemoryUpdated 2"), 16);
  EXPECT_EQ(count("SequencerUpdated 1"), 16);
  EXPECT_EQ(count("CylinderStalled 1 " + std::string(simtext::NoChamberFed)), 1);
  EXPECT_TRUE(surface.calls.empty()) << "a listener of its own draws nothing";
}

}  // namespace
}  // namespace vorn::test
