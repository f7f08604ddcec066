#include "support/chart_builder.h"

#include <algorithm>
#include <vector>

#include "support/chart_fixtures.h"

namespace vorn::test {

void BuildChart(Grafcet& g, std::initializer_list<StepSpec> steps,
                std::initializer_list<TransitionSpec> transitions) {
  g = Grafcet{};
  ChartBuilder chart(g);
  for (const StepSpec& spec : steps) {
    if (spec.initial)
      chart.InitialStep(spec.number, spec.actions);
    else
      chart.Step(spec.number, spec.actions);
  }
  int number = 0;
  for (const TransitionSpec& spec : transitions)
    chart.Transition(++number, spec.before, spec.after, spec.receptivity);
}

std::string Situation(const Grafcet& g) {
  std::vector<int> active;
  for (int i = 1; i <= g.stepCount; ++i)
    if (g.run.active[static_cast<std::size_t>(i)])
      active.push_back(g.step[static_cast<std::size_t>(i)].number);
  std::sort(active.begin(), active.end());
  std::string text;
  for (int n : active) {
    if (!text.empty()) text += '+';
    text += std::to_string(n);
  }
  return text;
}

}  // namespace vorn::test
