#include "grafcet/chart_problem_list.h"

#include <algorithm>

#include "grafcet/chart_check.h"
#include "grafcet/name_check.h"

namespace vorn {

GrafcetProblems ChartProblemsOf(const Circuit& c) {
  GrafcetProblems problems;
  const Grafcet& g = c.grafcet;
  for (int t = 1; t <= g.transitionCount; ++t)
    if (auto error = ReceptivityError(g, t)) problems.receptivity[t] = error->detail;
  for (int s = 1; s <= g.stepCount; ++s)
    for (int a = 0; a < g.step[static_cast<std::size_t>(s)].actionCount; ++a)
      if (auto error = ActionError(g, s, a + 1)) problems.action[{s, a}] = error->detail;
  for (const NameProblem& p : ChartNameProblems(c))
    if (std::find(problems.unknownNames.begin(), problems.unknownNames.end(), p.name) ==
        problems.unknownNames.end())
      problems.unknownNames.push_back(p.name);
  return problems;
}

}  // namespace vorn
