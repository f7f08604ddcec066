// A GRAFCET driving a circuit in run mode: the cycle A+ B+ A- B- of two
// double-acting cylinders written as a chart of five steps, recorded as the
// trace records it; pilots fed by the chart, the control circuit or both; a
// chart that never settles warned of as a cylinder is.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "grafcet/chart_check.h"
#include "model/cylinder_geometry.h"
#include "model/part_names.h"
#include "run/run_mode.h"
#include "sim/sim_texts.h"
#include "sim/step_record.h"
#include "sim/time_step.h"
#include "sim_fixture.h"
#include "support/chart_builder.h"

namespace vorn::test {
namespace {

class GrafcetRunTest : public SimTest {
 protected:
  void Name(int table, int index, std::string_view name) {
    ASSERT_FALSE(SetPartName(c, table, index, name));
  }

  // Two double-acting cylinders A and B, each driven by a 5/2 valve with a
  // pilot at each end, its limit switches at the rod's two ends, and a push
  // button m; no control line: the chart drives and reads them all.
  void BuildTwoCylinders() {
    const float ys[] = {70, 225};
    const char* cylinders[] = {"A", "B"};
    const char* rollers[][2] = {{"a0", "a1"}, {"b0", "b1"}};
    for (int k = 0; k < 2; ++k) {
      const float y = ys[k];
      AddCylinder(c, cylinderkind::DoubleActing, 260, y);
      const int cylinder = c.cylinder.count;
      Name(table::Cylinder, cylinder, cylinders[k]);
      AddControlElement(c, elementkind::RollerSwitch, 1, 462.8f, y + 30);  // rod end at step 2
      Name(table::ControlElement, c.controlElement.count, rollers[k][0]);
      AddControlElement(c, elementkind::RollerSwitch, 1, 572, y + 30);  // at step 9
      Name(table::ControlElement, c.controlElement.count, rollers[k][1]);
      AddValve(c, valvetype::FiveTwo, actuatorkind::LeftPilot, actuatorkind::RightPilot, 70, y + 90,
               1);
      const int valve = c.valve.count;
      Name(table::ValveActuator, c.valve[valve].leftActuator, std::string(cylinders[k]) + "+");
      Name(table::ValveActuator, c.valve[valve].rightActuator, std::string(cylinders[k]) + "-");
      FeedPower(End(pick::Valve, valve, 1));
      PowerLine(End(pick::Valve, valve, 4), End(pick::Cylinder, cylinder, 1));
      PowerLine(End(pick::Valve, valve, 3), End(pick::Cylinder, cylinder, 2));
    }
    AddControlElement(c, elementkind::PushButton, 1, 60, 410);
    button = c.controlElement.count;
    Name(table::ControlElement, button, "m");
    BuildChart(
        c.grafcet,
        {{0, true}, {1, false, {"A+"}}, {2, false, {"B+"}}, {3, false, {"A-"}}, {4, false, {"B-"}}},
        {{{0}, {1}, "m.a0.b0"},
         {{1}, {2}, "a1"},
         {{2}, {3}, "b1"},
         {{3}, {4}, "a0"},
         {{4}, {0}, "b0"}});
  }

  int button = 0;
};

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream in(line);
  for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
  if (!line.empty() && line.back() == ',') cells.emplace_back();
  return cells;
}

// Each value once, where it changes.
std::string Changes(const std::vector<std::string>& values) {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i)
    if (i == 0 || values[i] != values[i - 1]) out += (out.empty() ? "" : " ") + values[i];
  return out;
}

TEST_F(GrafcetRunTest, TheCycleAPlusBPlusAMinusBMinusRunsFromTheChart) {
  BuildTwoCylinders();
  ASSERT_FALSE(GrafcetRunRefusal(c.grafcet));
  StepRecorder recorder(c);
  ObserverPair both(view, recorder);
  EnterRunMode(ws, both);
  RunClick(ws, both, {pick::ControlElement, static_cast<std::int16_t>(button)});
  for (int t = 0; t < 40; ++t) RunClick(ws, both, ClockPick);
  LeaveRunMode(ws);

  std::stringstream csv(StepRecordCsv(recorder.Record()));
  std::string line;
  std::getline(csv, line);
  const std::vector<std::string> header = Split(line);
  ASSERT_EQ(header.back(), "grafcet");
  std::vector<std::vector<std::string>> rows;
  while (std::getline(csv, line)) rows.push_back(Split(line));
  ASSERT_EQ(rows.size(), 41u);

  std::vector<std::string> situations;
  std::vector<std::string> strokes;
  for (std::size_t s = 0; s < rows.size(); ++s) {
    ASSERT_EQ(rows[s].size(), header.size());
    situations.push_back(rows[s].back());
    if (s == 0) continue;
    for (int k = 0; k < 2; ++k) {
      const int was = std::stoi(rows[s - 1][static_cast<std::size_t>(1 + k)]);
      const int is = std::stoi(rows[s][static_cast<std::size_t>(1 + k)]);
      if (is != was) strokes.push_back(std::string(k == 0 ? "A" : "B") + (is > was ? "+" : "-"));
    }
  }
  EXPECT_EQ(Changes(strokes), "A+ B+ A- B-");
  EXPECT_EQ(Changes(situations), "0 1 2 3 4 0");
  EXPECT_EQ(situations.back(), "0");  // back at rest, waiting for m
  EXPECT_EQ(c.cylinder[1].position, RodInPosition);
  EXPECT_EQ(c.cylinder[2].position, RodInPosition);
}

// A monostable valve whose pilot Y is fed by the switch s through a control
// line and by the chart while g is on: either feeds it.
TEST_F(GrafcetRunTest, APilotIsFedWhenTheControlCircuitOrTheChartFeedsIt) {
  AddValve(c, valvetype::ThreeTwo, actuatorkind::LeftPilot, actuatorkind::Spring, 200, 200, 1);
  Name(table::ValveActuator, c.valve[1].leftActuator, "Y");
  AddControlElement(c, elementkind::LatchingSwitch, 1, 100, 60);
  Name(table::ControlElement, 1, "s");
  FeedControl(End(pick::ControlElement, 1, 2));
  ControlLine(End(pick::ControlElement, 1, 3), End(pick::Valve, 1, -1));
  AddControlElement(c, elementkind::LatchingSwitch, 1, 300, 60);
  Name(table::ControlElement, 2, "g");
  BuildChart(c.grafcet, {{0, true, {"Y si g"}}}, {});

  struct Case {
    bool line, chart;
    int position;
  };
  const Case cases[] = {{false, false, 1}, {true, false, 2}, {false, true, 2}, {true, true, 2}};
  StartRun(c, view);
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.line) + " " + std::to_string(k.chart));
    c.controlElement[1].position = k.line ? 2 : 1;
    c.controlElement[2].position = k.chart ? 2 : 1;
    TimeStep(c, view);
    EXPECT_EQ(c.valve[1].position, k.position);
  }
}

// Only the situation a time step settles in drives: a step passed through on
// the way feeds nothing.
TEST_F(GrafcetRunTest, AStepPassedThroughWithinATimeStepFeedsNothing) {
  AddValve(c, valvetype::ThreeTwo, actuatorkind::LeftPilot, actuatorkind::Spring, 200, 200, 1);
  Name(table::ValveActuator, c.valve[1].leftActuator, "Y");
  AddControlElement(c, elementkind::LatchingSwitch, 2, 100, 60);
  Name(table::ControlElement, 1, "a");
  AddControlElement(c, elementkind::LatchingSwitch, 1, 150, 60);
  Name(table::ControlElement, 2, "b");
  BuildChart(c.grafcet, {{0, true}, {1, false, {"Y"}}, {2}}, {{{0}, {1}, "a"}, {{1}, {2}, "b"}});
  StartRun(c, view);
  c.controlElement[2].position = 2;
  TimeStep(c, view);
  EXPECT_EQ(Situation(c.grafcet), "2");
  EXPECT_EQ(c.valve[1].position, 1);

  BuildChart(c.grafcet, {{0, true}, {1, false, {"Y"}}, {2}}, {{{0}, {1}, "a"}, {{1}, {2}, "b"}});
  c.controlElement[2].position = 1;
  StartRun(c, view);
  TimeStep(c, view);
  EXPECT_EQ(Situation(c.grafcet), "1");
  EXPECT_EQ(c.valve[1].position, 2);
}

TEST_F(GrafcetRunTest, AChartThatNeverSettlesIsWarnedOfInRedLikeACylinder) {
  BuildChart(c.grafcet, {{0, true}, {1}}, {{{0}, {1}, "=1"}, {{1}, {0}, "=1"}});
  StartRun(c, view);
  host.statuses.clear();
  TimeStep(c, view);
  ASSERT_FALSE(host.statuses.empty());
  EXPECT_EQ(host.statuses.front().colour, Red);
  EXPECT_EQ(host.statuses.front().text, simtext::GrafcetUnstable);
  EXPECT_EQ(host.pauses, std::vector<int>{1000});
}

}  // namespace
}  // namespace vorn::test
