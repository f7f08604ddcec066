// What is wrong with a chart's texts, as the drawing shows it: the receptivities
// and actions that do not parse, with the French message that says where, and
// the names that match no part of the circuit. The parsing and the look-up of
// names make it; the drawing only shows it, in red.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vorn {

struct GrafcetProblems {
  // By transition index (1 to transitionCount): the message, UTF-8.
  std::map<int, std::string> receptivity;
  // By step index (1 to stepCount) and action index in that step (from 0).
  std::map<std::pair<int, int>, std::string> action;
  // Each name once, UTF-8, in the order they are to be listed.
  std::vector<std::string> unknownNames;

  bool Empty() const { return receptivity.empty() && action.empty() && unknownNames.empty(); }
};

}  // namespace vorn
