// What the chart's drawing is given to show in red: each text that does not
// read or names what the circuit cannot give it, and the names no part carries.
#include "grafcet/chart_problems_of.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "model/constructors.h"
#include "model/part_names.h"
#include "support/chart_fixtures.h"

namespace vorn::test {
namespace {

// A cylinder A and a roller switch a1, both named.
std::unique_ptr<Circuit> NamedCircuit() {
  auto c = std::make_unique<Circuit>();
  AddCylinder(*c, cylinderkind::DoubleActing, 100, 100);
  AddControlElement(*c, elementkind::RollerSwitch, 1, 300, 130);
  EXPECT_FALSE(SetPartName(*c, table::Cylinder, 1, "A"));
  EXPECT_FALSE(SetPartName(*c, table::ControlElement, 1, "a1"));
  return c;
}

TEST(ChartProblemsOf, EachTextShowsWhatIsWrongAndTheUnknownNamesAreListedOnce) {
  struct Case {
    const char* receptivity;
    bool problem;         // something written under the receptivity
    const char* unknown;  // the name listed under the chart, or none
  };
  const Case cases[] = {
      {"a1.A+", false, nullptr},  // reads and names parts that can be read
      {"a1.(", true, nullptr},    // does not read: its parse message, no name
      {"a3", true, "a3"},         // no part carries it
      {"A", true, nullptr},       // a cylinder read without + or -: misused, not unknown
      {"X7", true, nullptr},      // a step the chart lacks: not a part's name
      {"a3+a3.b9", true, "a3"},   // each unknown name once, in the order written
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.receptivity);
    auto c = NamedCircuit();
    ChartBuilder(c->grafcet).InitialStep(0).Step(1).Transition(1, {0}, {1}, test.receptivity);
    const GrafcetProblems p = ProblemsOf(*c);
    EXPECT_EQ(p.receptivity.count(1), test.problem ? 1u : 0u);
    if (test.unknown) {
      ASSERT_FALSE(p.unknownNames.empty());
      EXPECT_EQ(p.unknownNames.front(), test.unknown);
      EXPECT_EQ(std::count(p.unknownNames.begin(), p.unknownNames.end(), test.unknown), 1);
    } else {
      EXPECT_TRUE(p.unknownNames.empty());
    }
  }
}

TEST(ChartProblemsOf, ActionsAreKeyedByStepAndActionFromZero) {
  auto c = NamedCircuit();
  ChartBuilder(c->grafcet)
      .InitialStep(0, {"YA+", "YA+ si (a1"})
      .Step(1)
      .Transition(1, {0}, {1}, "a1");
  const GrafcetProblems p = ProblemsOf(*c);
  EXPECT_TRUE(p.receptivity.empty());
  ASSERT_EQ(p.action.size(), 2u);
  EXPECT_TRUE(p.action.count({1, 0}));  // drives no part
  EXPECT_TRUE(p.action.count({1, 1}));  // does not read
  EXPECT_EQ(p.unknownNames, (std::vector<std::string>{"YA+"}));
}

TEST(ChartProblemsOf, AChartThatReadsHasNone) {
  auto c = NamedCircuit();
  ChartBuilder(c->grafcet)
      .InitialStep(0)
      .Step(1)
      .Transition(1, {0}, {1}, "a1.A+")
      .Transition(2, {1}, {0}, "t/X1/3");
  EXPECT_TRUE(ProblemsOf(*c).Empty());
}

}  // namespace
}  // namespace vorn::test
