#include "support/chart_builder.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "grafcet/chart_text.h"

namespace vorn::test {

namespace {

std::int16_t IndexOfNumber(const Grafcet& g, int number) {
  for (int i = 1; i <= g.stepCount; ++i)
    if (g.step[static_cast<std::size_t>(i)].number == number) return static_cast<std::int16_t>(i);
  throw std::logic_error("no step " + std::to_string(number));
}

void Set(GrafcetText& slot, std::string_view text) {
  if (!FitsGrafcetText(text)) throw std::logic_error("text too long: " + std::string(text));
  SetGrafcetText(slot, text);
}

}  // namespace

void BuildChart(Grafcet& g, std::initializer_list<StepSpec> steps,
                std::initializer_list<TransitionSpec> transitions) {
  g = Grafcet{};
  for (const StepSpec& spec : steps) {
    GrafcetStep& s = g.step[static_cast<std::size_t>(++g.stepCount)];
    s.number = static_cast<std::int16_t>(spec.number);
    s.initial = spec.initial ? 1 : 0;
    for (std::string_view action : spec.actions) Set(s.actions[s.actionCount++], action);
  }
  for (const TransitionSpec& spec : transitions) {
    GrafcetTransition& t = g.transition[static_cast<std::size_t>(++g.transitionCount)];
    t.number = g.transitionCount;
    for (int n : spec.before) t.before[t.beforeCount++] = IndexOfNumber(g, n);
    for (int n : spec.after) t.after[t.afterCount++] = IndexOfNumber(g, n);
    Set(t.receptivity, spec.receptivity);
  }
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
