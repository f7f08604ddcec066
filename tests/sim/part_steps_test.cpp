// The place of the parts whose state lives through a run: set back as a run
// starts, moved on once a time step (not once a propagation pass), from their
// settings, which stay as they are.
#include "sim/part_steps.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/constructors.h"
#include "sim/time_step.h"

namespace vorn {
namespace {

// The order of the reports that frame a time step.
class Reports final : public StepObserver {
 public:
  std::vector<std::string> seen;
  void TimeStepStarting() override { seen.push_back("starting"); }
  void PartsStepped() override { seen.push_back("parts"); }
  void ControlPassEnded(bool) override { seen.push_back("pass"); }
  void SignalsPropagated() override { seen.push_back("propagated"); }
};

std::unique_ptr<Circuit> TwoElements() {
  auto c = std::make_unique<Circuit>();
  ResetCircuit(*c);
  AddControlElement(*c, elementkind::PushButton, 1, 100, 100);
  AddControlElement(*c, elementkind::AndCell, 1, 200, 100);
  return c;
}

TEST(PartSteps, ARunStartsWithTheRunStateSetBackAndTheSettingsKept) {
  auto c = TwoElements();
  for (int i = 1; i <= 2; ++i) {
    c->controlElement.Extra(i).settings.value = static_cast<std::uint16_t>(10 * i);
    c->controlElement.Extra(i).run = {7, 1, 0};
  }
  StepObserver quiet;
  StartRun(*c, quiet);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(c->controlElement.Extra(i).settings.value, 10 * i);
    EXPECT_EQ(c->controlElement.Extra(i).run.count, 0);
    EXPECT_EQ(c->controlElement.Extra(i).run.input, 0);
  }
}

TEST(PartSteps, TheHookRunsOnceATimeStepBeforeThePropagation) {
  auto c = TwoElements();
  Reports reports;
  StartRun(*c, reports);
  EXPECT_TRUE(reports.seen.empty());
  TimeStep(*c, reports);
  TimeStep(*c, reports);
  // Sixteen control passes, one step of the parts.
  std::vector<std::string> once = {"starting", "parts"};
  once.insert(once.end(), 16, "pass");
  once.push_back("propagated");
  std::vector<std::string> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(reports.seen, twice);
}

// A kind with a row: its start reads the settings, its step sees the inputs
// the last step left; the other kinds are left alone.
TEST(PartSteps, ARowStartsAndStepsTheElementsOfItsKind) {
  const sim::ElementStepRule countdown[] = {
      {elementkind::PushButton,
       [](const ElementSettings& s, ElementRunState& run) { run.count = s.value; },
       [](const ControlElement& e, const ElementSettings&, ElementRunState& run) {
         if (e.pointState[1] == signal::On && run.count > 0) --run.count;
       }}};
  auto c = TwoElements();
  c->controlElement.Extra(1).settings.value = 3;
  c->controlElement.Extra(2).settings.value = 3;
  sim::StartParts(*c, countdown);
  EXPECT_EQ(c->controlElement.Extra(1).run.count, 3);
  EXPECT_EQ(c->controlElement.Extra(2).run.count, 0);
  for (const std::uint8_t input : {signal::On, signal::Off, signal::On, signal::On, signal::On}) {
    c->controlElement[1].pointState[1] = input;
    c->controlElement[2].pointState[1] = input;
    sim::StepParts(*c, countdown);
  }
  EXPECT_EQ(c->controlElement.Extra(1).run.count, 0);
  EXPECT_EQ(c->controlElement.Extra(2).run.count, 0);
  EXPECT_EQ(c->controlElement.Extra(1).settings.value, 3);
}

}  // namespace
}  // namespace vorn
