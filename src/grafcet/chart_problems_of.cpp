#include "grafcet/chart_problems_of.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "grafcet/chart_check.h"
#include "grafcet/name_check.h"
#include "model/part_names.h"
#include "model/table_info.h"

namespace vorn {

namespace {

// Whether some part of the circuit carries the name, whatever it is.
bool SomePartIsNamed(const Circuit& c, std::string_view name) {
  for (int t = 0; t < TableCount; ++t) {
    if (!TakesName(t)) continue;
    const int count = std::clamp<int>(CircuitCounts(c)[static_cast<std::size_t>(t)], 0,
                                      Tables[static_cast<std::size_t>(t)].capacity);
    for (int i = 1; i <= count; ++i)
      if (PartNameUtf8(c, t, i) == name) return true;
  }
  return false;
}

// A cylinder is read as "A+" or "A-": the part carries the name without them.
std::string_view PartNameIn(std::string_view written) {
  if (!written.empty() && (written.back() == '+' || written.back() == '-'))
    written.remove_suffix(1);
  return written;
}

// What is written under a text: why it does not read, or else what its names lack.
std::string Details(const std::vector<NameProblem>& problems) {
  std::string out;
  for (const NameProblem& p : problems) out += (out.empty() ? "" : " ; ") + p.detail;
  return out;
}

// "X7" and "t/X7/5" name steps, not parts: their problem is written at their text.
bool IsStepVariable(std::string_view name) {
  if (name.rfind("t/X", 0) == 0) return true;
  return name.size() > 1 && name.front() == 'X' &&
         std::all_of(name.begin() + 1, name.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

void NoteUnknown(const Circuit& c, const std::vector<NameProblem>& problems,
                 std::vector<std::string>& unknown) {
  for (const NameProblem& p : problems) {
    if (p.name.empty() || IsStepVariable(p.name) || SomePartIsNamed(c, PartNameIn(p.name)))
      continue;
    if (std::find(unknown.begin(), unknown.end(), p.name) == unknown.end())
      unknown.push_back(p.name);
  }
}

}  // namespace

GrafcetProblems ProblemsOf(const Circuit& c) {
  GrafcetProblems out;
  const Grafcet& g = c.grafcet;
  for (int t = 1; t <= std::clamp<int>(g.transitionCount, 0, grafcetlimit::Transitions); ++t) {
    if (const std::optional<ChartTextError> e = ReceptivityError(g, t)) {
      out.receptivity[t] = e->detail;
      continue;
    }
    const std::vector<NameProblem> names = ReceptivityNameProblems(c, t);
    if (!names.empty()) out.receptivity[t] = Details(names);
    NoteUnknown(c, names, out.unknownNames);
  }
  for (int s = 1; s <= std::clamp<int>(g.stepCount, 0, grafcetlimit::Steps); ++s) {
    const int actions = std::clamp<int>(g.step[static_cast<std::size_t>(s)].actionCount, 0,
                                        grafcetlimit::ActionsPerStep);
    for (int a = 1; a <= actions; ++a) {
      if (const std::optional<ChartTextError> e = ActionError(g, s, a)) {
        out.action[{s, a - 1}] = e->detail;
        continue;
      }
      const std::vector<NameProblem> names = ActionNameProblems(c, s, a);
      if (!names.empty()) out.action[{s, a - 1}] = Details(names);
      NoteUnknown(c, names, out.unknownNames);
    }
  }
  return out;
}

}  // namespace vorn
