#include "grafcet/chart_check.h"

#include <algorithm>

#include "grafcet/action_parser.h"
#include "grafcet/chart_text.h"
#include "grafcet/receptivity_parser.h"

namespace vorn {

namespace {

int Steps(const Grafcet& g) {
  return std::clamp<int>(g.stepCount, 0, grafcetlimit::Steps);
}

int Transitions(const Grafcet& g) {
  return std::clamp<int>(g.transitionCount, 0, grafcetlimit::Transitions);
}

int Actions(const GrafcetStep& s) {
  return std::clamp<int>(s.actionCount, 0, grafcetlimit::ActionsPerStep);
}

ChartTextError ErrorAt(const Grafcet& g, ChartPlace place, TextError e) {
  return {e.position, e.what, PlaceName(g, place) + " : " + e.what};
}

}  // namespace

std::string PlaceName(const Grafcet& g, ChartPlace place) {
  if (place.transition >= 1 && place.transition <= grafcetlimit::Transitions)
    return "Réceptivité de la transition " +
           std::to_string(g.transition[static_cast<std::size_t>(place.transition)].number);
  const int step = std::clamp(place.step, 0, grafcetlimit::Steps);
  return "Action " + std::to_string(place.action) + " de l'étape " +
         std::to_string(g.step[static_cast<std::size_t>(step)].number);
}

std::optional<ChartTextError> ReceptivityError(const Grafcet& g, int transition) {
  if (transition < 1 || transition > Transitions(g)) return std::nullopt;
  ReceptivityReading read =
      ParseReceptivity(TextOf(g.transition[static_cast<std::size_t>(transition)].receptivity));
  if (!read.error) return std::nullopt;
  return ErrorAt(g, {transition, 0, 0}, std::move(*read.error));
}

std::optional<ChartTextError> ActionError(const Grafcet& g, int step, int action) {
  if (step < 1 || step > Steps(g)) return std::nullopt;
  const GrafcetStep& s = g.step[static_cast<std::size_t>(step)];
  if (action < 1 || action > Actions(s)) return std::nullopt;
  ActionReading read = ParseAction(TextOf(s.actions[static_cast<std::size_t>(action - 1)]));
  if (!read.error) return std::nullopt;
  return ErrorAt(g, {0, step, action}, std::move(*read.error));
}

std::optional<std::string> GrafcetRunRefusal(const Grafcet& g) {
  for (int t = 1; t <= Transitions(g); ++t)
    if (auto e = ReceptivityError(g, t)) return std::move(e->message);
  for (int s = 1; s <= Steps(g); ++s)
    for (int a = 1; a <= Actions(g.step[static_cast<std::size_t>(s)]); ++a)
      if (auto e = ActionError(g, s, a)) return std::move(e->message);
  return std::nullopt;
}

}  // namespace vorn
