// The names of a chart's texts that bind to no part of the circuit, or to a
// part that cannot be read or driven as the text uses it, and the step
// variables ("X7", "t/X7/5") of steps the chart lacks: for the chart to show
// in red. A text that does not read has no name problem (chart_check.h says
// why it does not read).
#pragma once

#include <string>
#include <vector>

#include "grafcet/chart_check.h"
#include "model/circuit.h"

namespace vorn {

struct NameProblem {
  ChartPlace place;
  std::string name;     // as written, UTF-8: "a3", "A+", "X7"
  int position = 0;     // where it begins in its text, in characters from 1
  std::string detail;   // "« a3 » ne désigne aucun composant du circuit"
  std::string message;  // "Réceptivité de la transition 2 : « a3 » ne désigne ..."
};

std::vector<NameProblem> ReceptivityNameProblems(const Circuit& c, int transition);
std::vector<NameProblem> ActionNameProblems(const Circuit& c, int step, int action);
// All of them, the transitions first, then the steps' actions, each in its text's order.
std::vector<NameProblem> ChartNameProblems(const Circuit& c);

}  // namespace vorn
