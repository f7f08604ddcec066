#include "support/example_lessons.h"

#include <initializer_list>

namespace vorn::test {

namespace {

std::vector<std::string> Repeat(int n, const std::vector<std::string>& what) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.insert(out.end(), what.begin(), what.end());
  return out;
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace

std::vector<std::string> LessonActions(std::string_view fileName) {
  const std::vector<std::string> step = {"step"};
  // The button held for seven steps, then released.
  if (fileName == "01_simple_effet.vrn")
    return Join({Repeat(7, {"element:1", "step"}), Repeat(7, step)});
  // "Sortie" once, "Rentrée" once: the valve keeps its position between.
  if (fileName == "02_commande_pilotee.vrn")
    return Join({{"element:1"}, Repeat(7, step), {"element:2"}, Repeat(7, step)});
  // S1 alone (OR), then S1 and S2 (AND), then neither.
  if (fileName == "03_et_ou.vrn")
    return Join({Repeat(7, {"element:1", "step"}), Repeat(7, {"element:1", "element:2", "step"}),
                 Repeat(7, step)});
  // Set, seven steps out, reset.
  if (fileName == "04_memoire.vrn")
    return Join({{"element:1"}, Repeat(7, step), {"element:2"}, Repeat(8, step)});
  // Switched on: out, back and out again between the limit switches.
  if (fileName == "05_va_et_vient.vrn") return Join({{"element:1"}, Repeat(21, step)});
  // Switched on: the four strokes of the sequence.
  if (fileName == "06_sequenceur.vrn") return Join({{"element:1"}, Repeat(28, step)});
  // Switched on: out, the wait on a1, back and out again.
  if (fileName == "07_temporisation.vrn") return Join({{"element:1"}, Repeat(26, step)});
  // Three cycles and the stop, then "RAZ" (element 4) and out again.
  if (fileName == "08_compteur.vrn")
    return Join({Repeat(44, step), {"element:4"}, Repeat(8, step)});
  // "Sortie", the slow outstroke; "Rentrée", the fast instroke.
  if (fileName == "09_vitesse.vrn")
    return Join({{"element:1"}, Repeat(21, step), {"element:2"}, Repeat(7, step)});
  // "m" once, with both rods in: the four strokes of the chart's cycle.
  if (fileName == "10_grafcet.vrn") return Join({{"element:1"}, Repeat(30, step)});
  return {};
}

int ClockClicks(const std::vector<std::string>& actions) {
  int clicks = 0;
  for (const std::string& a : actions) clicks += a == "step";
  return clicks;
}

}  // namespace vorn::test
