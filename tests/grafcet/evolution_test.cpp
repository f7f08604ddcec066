// The chart's evolution by the standard's rules, run by the time step: each
// case a chart, then time steps, each with the switches that are on during
// it and the situation it must leave.
#include "grafcet/evolution.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/constructors.h"
#include "model/part_names.h"
#include "sim/sim_texts.h"
#include "sim/time_step.h"
#include "support/chart_builder.h"

namespace vorn {
namespace {

// The reports the chart's evolution makes.
class ChartReports final : public StepObserver {
 public:
  void MemoryStored(int memory) override { stored.push_back(memory); }
  void GrafcetEvolved() override { ++evolved; }
  void GrafcetUnstable(std::string_view warning) override { warnings.emplace_back(warning); }
  int evolved = 0;
  std::vector<int> stored;
  std::vector<std::string> warnings;
};

// Latching switches a, b, c, d (elements 1 to 4), which stay as a test
// sets them, and a memory M.
std::unique_ptr<Circuit> Inputs() {
  auto c = std::make_unique<Circuit>();
  ResetCircuit(*c);
  const char* names[] = {"a", "b", "c", "d"};
  for (int i = 0; i < 4; ++i) {
    AddControlElement(*c, elementkind::LatchingSwitch, 1, 60.0f + 50.0f * static_cast<float>(i),
                      100);
    EXPECT_FALSE(SetPartName(*c, table::ControlElement, i + 1, names[i]));
  }
  AddMemory(*c, 1, 100, 300);
  EXPECT_FALSE(SetPartName(*c, table::Memory, 1, "M"));
  return c;
}

void SwitchOn(Circuit& c, std::string_view on) {
  for (int i = 1; i <= 4; ++i)
    c.controlElement[i].position =
        on.find(static_cast<char>('a' + i - 1)) != std::string_view::npos ? 2 : 1;
}

struct Tick {
  std::string_view on;         // the switches on during the time step
  std::string_view situation;  // what it leaves
};

struct Case {
  std::string_view what;
  std::initializer_list<test::StepSpec> steps;
  std::initializer_list<test::TransitionSpec> transitions;
  std::initializer_list<Tick> ticks;
};

TEST(GrafcetEvolution, FollowsTheStandardsRules) {
  const std::string_view up = "↑", down = "↓";
  const std::string rise = std::string(up) + "a", fall = std::string(down) + "a";
  const Case cases[] = {
      {"every enabled transition whose receptivity holds is cleared at once",
       {{1, true}, {2, true}, {3}, {4}},
       {{{1}, {3}, "a"}, {{2}, {4}, "a"}},
       {{"", "1+2"}, {"a", "3+4"}}},
      {"an ET divergence, its branches on their own, then its convergence",
       {{0, true}, {1}, {2}, {3}, {4}},
       {{{0}, {1, 2}, "a"}, {{1}, {3}, "b"}, {{2}, {4}, "c"}, {{3, 4}, {0}, "d"}},
       {{"a", "1+2"},
        {"b", "2+3"},
        {"d", "2+3"},  // not enabled while step 4 is not active
        {"c", "3+4"},
        {"d", "0"}}},
      {"an OU selection takes the branch whose receptivity holds",
       {{0, true}, {1}, {2}},
       {{{0}, {1}, "a./b"}, {{0}, {2}, "b./a"}, {{1}, {0}, "c"}, {{2}, {0}, "c"}},
       {{"b", "2"}, {"c", "0"}, {"a", "1"}, {"c", "0"}}},
      {"a selection whose receptivities both hold clears both",
       {{0, true}, {1}, {2}},
       {{{0}, {1}, "a"}, {{0}, {2}, "a"}},
       {{"a", "1+2"}}},
      {"a step deactivated and activated by the same clearing stays active",
       {{1, true}, {2, true}, {3}},
       {{{1}, {2}, rise}, {{2}, {3}, rise}},
       {{"a", "2+3"}}},
      {"clearing goes on until the situation is stable",
       {{0, true}, {1}, {2}, {3}},
       {{{0}, {1}, "a"}, {{1}, {2}, "b"}, {{2}, {3}, "c"}},
       {{"ab", "2"}, {"", "2"}, {"c", "3"}}},
      {"a step variable reads the situation of each clearing",
       {{0, true}, {1}, {5, true}, {6}},
       {{{0}, {1}, "a"}, {{5}, {6}, "X1"}},
       {{"a", "1+6"}}},
      {"an edge clears once, in the first clearing of its time step",
       {{0, true}, {1}, {2}, {3}},
       {{{0}, {1}, rise}, {{1}, {2}, "^a"}, {{2}, {3}, fall}},
       {{"a", "1"}, {"a", "1"}, {"", "1"}, {"a", "2"}, {"a", "2"}, {"", "3"}}},
      {"t/X1/3 holds from the third time step after step 1 became active",
       {{0, true}, {1}, {2}},
       {{{0}, {1}, "a"}, {{1}, {2}, "t/X1/3"}, {{2}, {0}, "b"}},
       {{"a", "1"}, {"", "1"}, {"", "1"}, {"", "2"}, {"b", "0"}}},
      {"a step that stays active keeps counting its time steps",
       {{1, true}, {2, true}, {3}},
       {{{1}, {2}, rise}, {{2}, {3}, rise}, {{2}, {}, "t/X2/3"}},
       {{"", "1+2"}, {"a", "2+3"}, {"", "3"}}},
      {"a source transition is always enabled, a sink one leaves its steps",
       {{0}, {1, true}},
       {{{}, {0}, rise}, {{1}, {}, "b"}},
       {{"a", "0+1"}, {"ab", "0"}}},
      {"texts that do not read clear nothing", {{0, true}, {1}}, {{{0}, {1}, "a)"}}, {{"a", "0"}}},
      {"no initial step: nothing is active", {{0}, {1}}, {{{0}, {1}, "=1"}}, {{"", ""}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.what));
    std::unique_ptr<Circuit> c = Inputs();
    test::BuildChart(c->grafcet, k.steps, k.transitions);
    ChartReports reports;
    StartRun(*c, reports);
    int step = 0;
    for (const Tick& tick : k.ticks) {
      SCOPED_TRACE("time step " + std::to_string(++step));
      SwitchOn(*c, tick.on);
      TimeStep(*c, reports);
      EXPECT_EQ(test::Situation(c->grafcet), tick.situation);
    }
    EXPECT_TRUE(reports.warnings.empty());
    EXPECT_EQ(reports.evolved, 1 + step);
  }
}

// A loop whose receptivities always hold: 100 clearings, then a warning.
TEST(GrafcetEvolution, ALoopThatNeverSettlesStopsAfterItsClearingsWithAWarning) {
  std::unique_ptr<Circuit> c = Inputs();
  test::BuildChart(c->grafcet, {{0, true}, {1, false, {"M := 1"}}},
                   {{{0}, {1}, "=1"}, {{1}, {0}, "=1"}});
  StartGrafcet(*c);
  NoteGrafcetReadings(*c);
  const GrafcetEvolution evolution = EvolveGrafcet(*c);
  EXPECT_FALSE(evolution.stable);
  EXPECT_EQ(evolution.clearings, MaxGrafcetClearings);
  EXPECT_EQ(test::Situation(c->grafcet), "0");  // an even number of clearings
  // The stored action was done on the way through step 1.
  EXPECT_EQ(c->memory[1].position, 2);

  ChartReports reports;
  StartRun(*c, reports);
  TimeStep(*c, reports);
  ASSERT_EQ(reports.warnings.size(), 1u);
  EXPECT_EQ(reports.warnings[0], simtext::GrafcetUnstable);
}

TEST(GrafcetEvolution, StoredActionsAreDoneAsTheirStepBecomesActive) {
  std::unique_ptr<Circuit> c = Inputs();
  test::BuildChart(c->grafcet,
                   {{0, true, {"M := 0"}}, {1, false, {"M := 1"}}, {2}, {3, false, {"M := 0"}}},
                   {{{0}, {1}, "a"}, {{1}, {2}, "b"}, {{2}, {3}, "c"}, {{3}, {0}, "d"}});
  c->memory[1].position = 2;
  ChartReports reports;
  StartRun(*c, reports);
  EXPECT_EQ(c->memory[1].position, 1);  // the initial step's, as the run starts
  EXPECT_EQ(reports.stored, std::vector<int>{1});
  SwitchOn(*c, "ab");  // through step 1 to step 2 in one time step
  TimeStep(*c, reports);
  EXPECT_EQ(test::Situation(c->grafcet), "2");
  EXPECT_EQ(c->memory[1].position, 2);
  SwitchOn(*c, "");
  TimeStep(*c, reports);  // the memory stays set
  EXPECT_EQ(c->memory[1].position, 2);
  EXPECT_EQ(reports.stored, (std::vector<int>{1, 1}));
  SwitchOn(*c, "c");
  TimeStep(*c, reports);
  EXPECT_EQ(c->memory[1].position, 1);
  EXPECT_EQ(reports.stored, (std::vector<int>{1, 1, 1}));
  // Through step 0, whose reset finds it reset already (nothing to
  // report), and step 1, which sets it, to step 2.
  SwitchOn(*c, "dab");
  TimeStep(*c, reports);
  EXPECT_EQ(c->memory[1].position, 2);
  EXPECT_EQ(reports.stored.size(), 4u);
  SwitchOn(*c, "");
  c->memory[1].position = 2;
  StartRun(*c, reports);  // step 0 resets it
  EXPECT_EQ(reports.stored.size(), 5u);
}

// What only a damaged file brings: links to steps that do not exist, counts
// beyond the arrays. A transition leaving such a step is never enabled; one
// entering it enters the steps that exist.
TEST(GrafcetEvolution, LinksToNoStepAreLeftAlone) {
  std::unique_ptr<Circuit> c = Inputs();
  test::BuildChart(c->grafcet, {{0, true}, {1}, {2}},
                   {{{0}, {1}, "a"}, {{1}, {2}, "a"}, {{2}, {0}, "=1"}});
  Grafcet& g = c->grafcet;
  g.transition[1].after[1] = 9;  // beyond stepCount
  g.transition[1].after[2] = -4;
  g.transition[1].afterCount = 3;
  g.transition[2].before[0] = 70;
  g.transition[3].beforeCount = 200;
  g.step[1].actionCount = 9;
  ChartReports reports;
  StartRun(*c, reports);
  SwitchOn(*c, "a");
  TimeStep(*c, reports);
  EXPECT_EQ(test::Situation(g), "1");
  EXPECT_TRUE(reports.warnings.empty());
}

// A circuit without a chart hears nothing of one.
TEST(GrafcetEvolution, ACircuitWithoutAChartReportsNoEvolution) {
  std::unique_ptr<Circuit> c = Inputs();
  ChartReports reports;
  StartRun(*c, reports);
  TimeStep(*c, reports);
  EXPECT_EQ(reports.evolved, 0);
}

}  // namespace
}  // namespace vorn
