// Charts for the tests, written as a list of steps and transitions by the
// numbers the chart shows, transitions numbered in their order.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "model/grafcet.h"

namespace vorn::test {

struct StepSpec {
  int number;
  bool initial = false;
  std::initializer_list<std::string_view> actions = {};
};

struct TransitionSpec {
  std::initializer_list<int> before;  // step numbers
  std::initializer_list<int> after;
  std::string_view receptivity;
};

// Replaces `g` by the chart: the steps in order (indexes from 1), then the
// transitions numbered 1, 2, ... in order.
void BuildChart(Grafcet& g, std::initializer_list<StepSpec> steps,
                std::initializer_list<TransitionSpec> transitions);

// The active steps' numbers in ascending order joined by "+" ("2+5"), empty
// when none is.
std::string Situation(const Grafcet& g);

}  // namespace vorn::test
