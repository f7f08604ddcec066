// The teaching circuits of examples/: each committed file is what its builder
// makes, the symbols fit the drawing without touching, and each circuit runs
// through run mode as its lesson says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "model/circuit_file.h"
#include "model/constructors.h"
#include "model/part_settings.h"
#include "support/example_circuits.h"
#include "support/headless_run.h"
#include "support/temp_dir.h"

namespace vorn::test {
namespace {

std::string ExamplePath(const std::string& name) {
  return std::string(VORN_EXAMPLES) + "/" + name;
}

// With VORN_WRITE_EXAMPLES set, the files are written instead of compared:
// that is how the examples are regenerated after a builder changes.
TEST(ExampleFiles, AreWhatTheirBuildersMake) {
  const bool write = std::getenv("VORN_WRITE_EXAMPLES") != nullptr;
  for (const ExampleCircuit& e : ExampleCircuits()) {
    SCOPED_TRACE(e.fileName);
    ExampleBuilder b;
    e.build(b);
    if (write) {
      EXPECT_FALSE(SaveCircuitFile(ExamplePath(e.fileName), b.circuit()).has_value());
      continue;
    }
    EXPECT_EQ(ReadBytes(ExamplePath(e.fileName)), SerializeCircuit(b.circuit()));
  }
}

// --- layout ---

struct Box {
  double left, top, right, bottom;
  const char* what;
};

bool Overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// What each symbol covers in any position it can take in a run: a cylinder's
// rod over its whole stroke, a valve's cells shifted either way with its
// actuators, a contact element from its head to its spring or detent.
std::vector<Box> SymbolBoxes(const Circuit& c) {
  std::vector<Box> boxes{{0, 10, 40, 50, "run-mode clock"}};
  for (int i = 1; i <= c.cylinder.count; ++i) {
    const Cylinder& r = c.cylinder[i];
    boxes.push_back({r.x, r.y - 21, r.x + 156, r.y + 36, "cylinder body"});
    boxes.push_back({r.x + 156, r.y - 7.2, r.x + 312, r.y + 7.2, "cylinder rod"});
  }
  for (int i = 1; i <= c.valve.count; ++i) {
    const Valve& r = c.valve[i];
    if (IsFlowControl(r.valveType)) {
      // Its frame, and its ports a line's length above and below it.
      boxes.push_back({r.x - 13, r.y - 24, r.x + 24, r.y + 24, "flow control"});
      continue;
    }
    const double shift = IsThreePositionValve(r.valveType) ? 36 : 0;
    const double left = std::min<double>(r.pointX[-1], r.x - shift - 33);
    const double right = std::max<double>(r.pointX[0], r.x + shift + 117);
    boxes.push_back({left, r.y - 18, right, r.y + 28, "valve"});
  }
  for (int i = 1; i <= c.controlElement.count; ++i) {
    const ControlElement& r = c.controlElement[i];
    switch (r.kind) {
      case elementkind::AndCell:
      case elementkind::OrCell:
      case elementkind::InhibitCell:
        boxes.push_back({r.x - 18, r.y, r.x + 18, r.y + 24, "logic cell"});
        break;
      case elementkind::OnDelayTimer:
      case elementkind::OffDelayTimer:
        // From its input to its spring, the cells slid over while its output
        // is on; its output above it, its supply under it.
        boxes.push_back({r.x - 76, r.y - 8, r.x + 57, r.y + 38, "timer"});
        break;
      default:
        boxes.push_back({r.x - 12, r.y - 22.5, r.x + 12, r.y + 84, "contact"});
    }
  }
  for (int i = 1; i <= c.memory.count; ++i) {
    const Memory& r = c.memory[i];
    // A counter has a memory's box and stubs.
    boxes.push_back({r.x - 36, r.y, r.x + 36, r.y + 36,
                     c.memory.Extra(i).kind == memorykind::Counter ? "counter" : "memory"});
  }
  for (int i = 1; i <= c.sequencer.count; ++i) {
    const Sequencer& r = c.sequencer[i];
    boxes.push_back(
        {r.x - 10.8, r.y - 32.4, r.x + 32.4 + r.stepCount * 43.2, r.y + 32.4, "sequencer"});
  }
  for (int i = 1; i <= c.powerSource.count; ++i) {
    const Source& r = c.powerSource[i];
    boxes.push_back({r.x - 5, r.y - 5, r.x + 5, r.y + 5, "power supply"});
  }
  for (int i = 1; i <= c.controlSource.count; ++i) {
    const Source& r = c.controlSource[i];
    boxes.push_back({r.x - 5, r.y - 5, r.x + 5, r.y + 5, "control supply"});
  }
  return boxes;
}

TEST(ExampleFiles, SymbolsFitTheDrawingAndStayApart) {
  // The drawing bitmap at the start-up zoom, in circuit units.
  const double width = 797 / 1.1, height = 551 / 1.1;
  for (const ExampleCircuit& e : ExampleCircuits()) {
    SCOPED_TRACE(e.fileName);
    ExampleBuilder b;
    e.build(b);
    const std::vector<Box> boxes = SymbolBoxes(b.circuit());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const Box& a = boxes[i];
      EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right <= width && a.bottom <= height)
          << a.what << " at " << a.left << ", " << a.top;
      for (std::size_t j = i + 1; j < boxes.size(); ++j)
        EXPECT_FALSE(Overlap(a, boxes[j]))
            << a.what << " at " << a.left << ", " << a.top << " and " << boxes[j].what << " at "
            << boxes[j].left << ", " << boxes[j].top;
    }
  }
}

// --- runs ---

// Runs the circuit in this process through the calls `vorn-cli run` makes,
// and follows it from file to file: each Run starts from what the previous one
// saved, as a user who saves and comes back would.
class ExampleRun {
 public:
  explicit ExampleRun(const std::string& fileName) : current_(ExamplePath(fileName)) {}

  // Runs the actions and returns the piston step of every cylinder.
  std::vector<int> Run(const std::vector<std::string>& actions) {
    circuit_ = Load(current_);
    RunHeadless(*circuit_, actions);
    const std::string out = dir_.File("run" + std::to_string(++runs_) + ".vrn");
    EXPECT_FALSE(SaveCircuitFile(out, *circuit_).has_value());
    current_ = out;

    circuit_ = Load(out);
    std::vector<int> positions;
    for (int i = 1; i <= circuit_->cylinder.count; ++i)
      positions.push_back(circuit_->cylinder[i].position);
    return positions;
  }

  // The positions after each of `steps` clicks on the clock, one run per step.
  std::vector<std::vector<int>> StepByStep(int steps) {
    std::vector<std::vector<int>> seen;
    for (int i = 0; i < steps; ++i) seen.push_back(Run({"step"}));
    return seen;
  }

  // The circuit the last run saved.
  const Circuit& saved() const { return *circuit_; }

 private:
  static std::unique_ptr<Circuit> Load(const std::string& path) {
    auto c = std::make_unique<Circuit>();
    ResetCircuit(*c);
    EXPECT_FALSE(LoadCircuitFile(path, *c).has_value()) << path;
    return c;
  }

  TempDir dir_;
  std::string current_;
  int runs_ = 0;
  std::unique_ptr<Circuit> circuit_;
};

std::vector<std::string> Repeat(int times, const std::vector<std::string>& actions) {
  std::vector<std::string> all;
  for (int i = 0; i < times; ++i) all.insert(all.end(), actions.begin(), actions.end());
  return all;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

using Positions = std::vector<int>;

TEST(ExampleRuns, SingleActingGoesOutOnlyWhileTheButtonIsPressed) {
  ExampleRun run("01_simple_effet.vrn");
  EXPECT_EQ(run.Run(Repeat(3, {"step"})), Positions{2});
  EXPECT_EQ(run.Run({"element:1", "step"}), Positions{3});
  EXPECT_EQ(run.Run(Repeat(6, {"element:1", "step"})), Positions{9});
  EXPECT_EQ(run.Run(Repeat(2, {"element:1", "step"})), Positions{9}) << "held at the end";
  // Released, the spring brings it back one step per click on the clock.
  EXPECT_EQ(run.StepByStep(8), (std::vector<Positions>{{8}, {7}, {6}, {5}, {4}, {3}, {2}, {2}}));
}

TEST(ExampleRuns, PilotedValveKeepsItsPositionBetweenPresses) {
  ExampleRun run("02_commande_pilotee.vrn");
  EXPECT_EQ(run.Run(Repeat(3, {"step"})), Positions{2});
  EXPECT_EQ(run.Run({"element:1", "step", "step"}), Positions{4});
  EXPECT_EQ(run.Run({"element:2", "step"}), Positions{3}) << "turns back mid-stroke";
  EXPECT_EQ(run.Run(Repeat(2, {"step"})), Positions{2});
  std::vector<std::string> out = {"element:1"}, back = {"element:2"};
  for (const std::string& s : Repeat(8, {"step"})) out.push_back(s), back.push_back(s);
  EXPECT_EQ(run.Run(out), Positions{9});
  EXPECT_EQ(run.Run(back), Positions{2});
}

TEST(ExampleRuns, AndMovesAOnlyWithBothButtonsOrMovesBWithEither) {
  struct Case {
    std::vector<std::string> actions;
    Positions ab;
  };
  const std::vector<Case> cases = {
      {{"step"}, {2, 2}},
      {{"element:1", "step"}, {2, 3}},
      {{"element:2", "step"}, {2, 3}},
      {{"element:1", "element:2", "step"}, {3, 3}},
      {{"element:1", "element:2", "step", "element:2", "step", "step"}, {2, 3}},
  };
  for (const Case& k : cases) {
    std::string trace;
    for (const std::string& a : k.actions) trace += a + " ";
    SCOPED_TRACE(trace);
    ExampleRun run("03_et_ou.vrn");
    EXPECT_EQ(run.Run(k.actions), k.ab);
  }
}

TEST(ExampleRuns, MemoryHoldsTheCylinderOutUntilReset) {
  ExampleRun run("04_memoire.vrn");
  EXPECT_EQ(run.Run(Repeat(3, {"step"})), Positions{2});
  EXPECT_EQ(run.Run({"element:1", "step"}), Positions{3});
  EXPECT_EQ(run.saved().memory[1].position, 2) << "set";
  EXPECT_EQ(run.Run(Repeat(8, {"step"})), Positions{9}) << "no button held";
  // The memory resets at once, but its output line already carried 1 in that
  // step and keeps it to the end of the step: the rod starts back one step later.
  EXPECT_EQ(run.Run({"element:2", "step"}), Positions{9});
  EXPECT_EQ(run.saved().memory[1].position, 1) << "reset";
  EXPECT_EQ(run.Run({"step"}), Positions{8});
  EXPECT_EQ(run.Run(Repeat(7, {"step"})), Positions{2});
}

// Out to 9 on the roller a0, back to 2 on the roller a1, and out again.
const std::vector<Positions> OneCycle = {{3}, {4}, {5}, {6}, {7}, {8}, {9}, {8},
                                         {7}, {6}, {5}, {4}, {3}, {2}, {3}};

TEST(ExampleRuns, BackAndForthCyclesWhileTheStartSwitchIsOn) {
  ExampleRun run("05_va_et_vient.vrn");
  EXPECT_EQ(run.Run(Repeat(3, {"step"})), Positions{2}) << "switched off";
  EXPECT_EQ(run.Run({"element:1"}), Positions{2});
  EXPECT_EQ(run.StepByStep(15), OneCycle);
  // Switched off on the way out: the stroke ends and the rod stays back.
  EXPECT_EQ(run.Run({"element:1"}), Positions{3});
  EXPECT_EQ(run.Run(Repeat(20, {"step"})), Positions{2});
}

TEST(ExampleRuns, SequencerRunsAOutBOutABackBBack) {
  ExampleRun run("06_sequenceur.vrn");
  EXPECT_EQ(run.Run(Repeat(3, {"step"})), (Positions{2, 2})) << "not started";
  EXPECT_EQ(run.Run({"element:1"}), (Positions{2, 2}));

  std::vector<Positions> expected;
  for (int a = 3; a <= 9; ++a) expected.push_back({a, 2});  // A+
  for (int b = 3; b <= 9; ++b) expected.push_back({9, b});  // B+
  for (int a = 8; a >= 2; --a) expected.push_back({a, 9});  // A-
  for (int b = 8; b >= 2; --b) expected.push_back({2, b});  // B-
  expected.push_back({3, 2});                               // and again
  EXPECT_EQ(run.StepByStep(static_cast<int>(expected.size())), expected);
  EXPECT_EQ(run.saved().sequencer[1].currentStep, 1);
}

// The timer, the counter and the flow controls count from 0 in each run, so
// their lessons are followed over one run, step by step.

// The lesson's circuit with record `index` of `table` set to `value`
// (unchanged with no table), as a user sets it in "Propriétés".
std::unique_ptr<Circuit> LessonSetTo(const std::string& fileName, int table = -1, int index = 0,
                                     std::uint16_t value = 0) {
  auto c = std::make_unique<Circuit>();
  ResetCircuit(*c);
  EXPECT_FALSE(LoadCircuitFile(ExamplePath(fileName), *c).has_value());
  if (table >= 0) {
    ElementSettings* s = SettingsOfPart(*c, table, index);
    EXPECT_NE(s, nullptr);
    if (s) s->value = value;
  }
  return c;
}

// The piston's position at each step line of one run, step 0 first.
Positions PistonSteps(Circuit& c, const std::vector<std::string>& actions) {
  const StepRecord record = RecordHeadless(c, actions);
  Positions seen;
  for (int s = 0; s < record.Steps(); ++s) seen.push_back(record.CylinderPosition(s, 0));
  return seen;
}

Positions Append(Positions a, const Positions& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
Positions Hold(int position, int steps) {
  return Positions(static_cast<std::size_t>(steps), position);
}
const Positions Out = {3, 4, 5, 6, 7, 8, 9};
const Positions Back = {8, 7, 6, 5, 4, 3, 2};

TEST(ExampleRuns, TimedReturnWaitsOnA1ForTheDelayThenCyclesOn) {
  // The back-and-forth lesson stands one step line on a1; the timer adds its
  // delay to that.
  for (const int delay : {1, 5, 9}) {
    SCOPED_TRACE(delay);
    auto c = LessonSetTo("07_temporisation.vrn", table::ControlElement, 4,
                         static_cast<std::uint16_t>(delay));
    const Positions cycle = Append(Append(Append(Out, Hold(9, delay)), Back), {3});
    EXPECT_EQ(PistonSteps(*c, Repeat(1, {"element:1"}) + Repeat(15 + delay, {"step"})),
              Append({2}, cycle));
  }
  // Switched off during the wait: it still comes back, and stays back.
  auto c = LessonSetTo("07_temporisation.vrn");
  const std::vector<std::string> actions = Repeat(1, {"element:1"}) + Repeat(9, {"step"}) +
                                           Repeat(1, {"element:1"}) + Repeat(20, {"step"});
  EXPECT_EQ(PistonSteps(*c, actions),
            Append(Append(Append({2}, Out), Hold(9, 5)), Append(Back, Hold(2, 10))));
}

TEST(ExampleRuns, CountedCyclesStopAtThePresetUntilTheResetButton) {
  // a0 is element 1, the reset button element 4, the counter memory 1.
  for (const int preset : {1, 2, 3}) {
    SCOPED_TRACE(preset);
    auto c = LessonSetTo("08_compteur.vrn", table::Memory, 1, static_cast<std::uint16_t>(preset));
    Positions expected = {2};
    for (int k = 0; k < preset; ++k) expected = Append(Append(expected, Out), Back);
    expected = Append(expected, Hold(2, 5));
    EXPECT_EQ(PistonSteps(*c, Repeat(14 * preset + 5, {"step"})), expected);
    EXPECT_EQ(c->memory.Extra(1).run.count, preset);
  }
  // Reset, the counter starts from 0 and the cycles again.
  auto c = LessonSetTo("08_compteur.vrn");
  const Positions seen =
      PistonSteps(*c, Repeat(44, {"step"}) + Repeat(1, {"element:4"}) + Repeat(16, {"step"}));
  // Pressed for step 45, it takes the count back to 0 for step 46.
  EXPECT_EQ(Positions(seen.begin() + 42, seen.end()),
            Append(Append(Hold(2, 4), Out), Append(Back, {3})));
  EXPECT_EQ(c->memory.Extra(1).run.count, 1);
}

TEST(ExampleRuns, SpeedsGoOutSlowlyAndComeBackFast) {
  struct Case {
    std::uint16_t rodSide, capSide;  // the slowdowns of valves 3 and 2
  };
  for (const Case k : {Case{3, 1}, Case{4, 1}, Case{1, 1}, Case{3, 2}}) {
    SCOPED_TRACE(std::to_string(k.rodSide) + " on the rod side, " + std::to_string(k.capSide) +
                 " on the cap side");
    auto c = LessonSetTo("09_vitesse.vrn", table::Valve, 3, k.rodSide);
    SettingsOfPart(*c, table::Valve, 2)->value = k.capSide;
    // One position every `slowdown` steps, the valve switched by the button
    // pressed for step 1.
    Positions expected = {2};
    for (int t = 1; t <= 7 * k.rodSide; ++t) expected.push_back(2 + t / k.rodSide);
    for (int t = 1; t <= 7 * k.capSide; ++t) expected.push_back(9 - t / k.capSide);
    EXPECT_EQ(PistonSteps(*c, Repeat(1, {"element:1"}) + Repeat(7 * k.rodSide, {"step"}) +
                                  Repeat(1, {"element:2"}) + Repeat(7 * k.capSide, {"step"})),
              expected);
  }
}

}  // namespace
}  // namespace vorn::test
