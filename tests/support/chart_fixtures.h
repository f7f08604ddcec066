// Charts for the tests, built step by step: a step is given its number, and
// a transition the numbers of the steps it leaves and enters.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "model/grafcet.h"

namespace vorn::test {

class ChartBuilder {
 public:
  explicit ChartBuilder(Grafcet& chart) : chart_(chart) {}

  // A step numbered `number` with these actions (UTF-8); returns its index.
  ChartBuilder& Step(int number, std::initializer_list<std::string_view> actions = {});
  ChartBuilder& InitialStep(int number, std::initializer_list<std::string_view> actions = {});
  // A transition numbered `number` from and to the steps of these numbers.
  ChartBuilder& Transition(int number, std::initializer_list<int> before,
                           std::initializer_list<int> after, std::string_view receptivity);

  // The index of the step numbered `number`.
  int StepIndex(int number) const;

 private:
  Grafcet& chart_;
};

// The course's four-step cycle A+ B+ A- B-: steps 0 (initial) to 4, the
// transitions 1 to 5 between them, transition 5 back to step 0.
Grafcet LinearCycle();
// A selection: from step 0 either transition 1 to step 1 or transition 2 to
// step 2, both joining step 3, then back to 0.
Grafcet SelectionChart();
// A parallel sequence: transition 1 activates steps 1 and 3; the branch of
// step 1 goes on to step 2; transition 3 waits on steps 2 and 3 for step 4,
// then back to 0.
Grafcet ParallelChart();

}  // namespace vorn::test
