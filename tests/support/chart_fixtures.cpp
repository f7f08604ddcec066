#include "support/chart_fixtures.h"

#include <stdexcept>
#include <string>

#include "grafcet/chart_text.h"

namespace vorn::test {

namespace {

// A text the chart cannot hold is a fault of the test, not of the program.
void Set(GrafcetText& slot, std::string_view text) {
  if (!FitsGrafcetText(text)) throw std::invalid_argument("no room for " + std::string(text));
  SetGrafcetText(slot, text);
}

void AddStep(Grafcet& chart, int number, bool initial,
             std::initializer_list<std::string_view> actions) {
  GrafcetStep& s = chart.step[static_cast<std::size_t>(++chart.stepCount)];
  s.number = static_cast<std::int16_t>(number);
  s.initial = initial ? 1 : 0;
  for (const std::string_view a : actions) Set(s.actions[s.actionCount++], a);
}

}  // namespace

ChartBuilder& ChartBuilder::Step(int number, std::initializer_list<std::string_view> actions) {
  AddStep(chart_, number, false, actions);
  return *this;
}

ChartBuilder& ChartBuilder::InitialStep(int number,
                                        std::initializer_list<std::string_view> actions) {
  AddStep(chart_, number, true, actions);
  return *this;
}

int ChartBuilder::StepIndex(int number) const {
  for (int i = 1; i <= chart_.stepCount; ++i)
    if (chart_.step[static_cast<std::size_t>(i)].number == number) return i;
  throw std::invalid_argument("no step numbered " + std::to_string(number));
}

ChartBuilder& ChartBuilder::Transition(int number, std::initializer_list<int> before,
                                       std::initializer_list<int> after,
                                       std::string_view receptivity) {
  GrafcetTransition& t = chart_.transition[static_cast<std::size_t>(++chart_.transitionCount)];
  t.number = static_cast<std::int16_t>(number);
  for (const int s : before) t.before[t.beforeCount++] = static_cast<std::int16_t>(StepIndex(s));
  for (const int s : after) t.after[t.afterCount++] = static_cast<std::int16_t>(StepIndex(s));
  Set(t.receptivity, receptivity);
  return *this;
}

Grafcet LinearCycle() {
  Grafcet g;
  ChartBuilder(g)
      .InitialStep(0)
      .Step(1, {"A+"})
      .Step(2, {"B+"})
      .Step(3, {"A-"})
      .Step(4, {"B-"})
      .Transition(1, {0}, {1}, "\xE2\x86\x91m.a0.b0")
      .Transition(2, {1}, {2}, "a1")
      .Transition(3, {2}, {3}, "b1")
      .Transition(4, {3}, {4}, "a0")
      .Transition(5, {4}, {0}, "b0");
  return g;
}

Grafcet SelectionChart() {
  Grafcet g;
  ChartBuilder(g)
      .InitialStep(0)
      .Step(1, {"A+"})
      .Step(2, {"B+"})
      .Step(3, {"C+"})
      .Transition(1, {0}, {1}, "m.a")
      .Transition(2, {0}, {2}, "m./a")
      .Transition(3, {1}, {3}, "a1")
      .Transition(4, {2}, {3}, "b1")
      .Transition(5, {3}, {0}, "c1");
  return g;
}

Grafcet ParallelChart() {
  Grafcet g;
  ChartBuilder(g)
      .InitialStep(0)
      .Step(1, {"A+"})
      .Step(2, {"A-"})
      .Step(3, {"B+"})
      .Step(4, {"B-"})
      .Transition(1, {0}, {1, 3}, "m")
      .Transition(2, {1}, {2}, "a1")
      .Transition(3, {2, 3}, {4}, "a0.b1")
      .Transition(4, {4}, {0}, "b0");
  return g;
}

}  // namespace vorn::test
