#include "grafcet/chart_edit.h"

#include <algorithm>
#include <array>

#include "grafcet/chart_text.h"

namespace vorn {

namespace {

using Links = std::array<std::int16_t, grafcetlimit::LinksPerTransition>;

GrafcetStep& StepAt(Grafcet& g, int i) {
  return g.step[static_cast<std::size_t>(i)];
}
GrafcetTransition& TransitionAt(Grafcet& g, int i) {
  return g.transition[static_cast<std::size_t>(i)];
}

ChartRefusal NoStep(const Grafcet& g, int step) {
  if (step >= 1 && step <= g.stepCount) return std::nullopt;
  return "Aucune étape à la place " + std::to_string(step) + " (le GRAFCET en a " +
         std::to_string(g.stepCount) + ")";
}

ChartRefusal NoTransition(const Grafcet& g, int transition) {
  if (transition >= 1 && transition <= g.transitionCount) return std::nullopt;
  return "Aucune transition à la place " + std::to_string(transition) + " (le GRAFCET en a " +
         std::to_string(g.transitionCount) + ")";
}

ChartRefusal StepsFull(const Grafcet& g) {
  if (g.stepCount < grafcetlimit::Steps) return std::nullopt;
  return "Le GRAFCET a déjà " + std::to_string(grafcetlimit::Steps) +
         " étapes, le plus qu'il puisse en avoir";
}

ChartRefusal TransitionsFull(const Grafcet& g) {
  if (g.transitionCount < grafcetlimit::Transitions) return std::nullopt;
  return "Le GRAFCET a déjà " + std::to_string(grafcetlimit::Transitions) +
         " transitions, le plus qu'il puisse en avoir";
}

ChartRefusal UnfitText(std::string_view text) {
  if (FitsGrafcetText(text)) return std::nullopt;
  if (text.size() > static_cast<std::size_t>(grafcetlimit::TextLength))
    return "Texte trop long : " + std::to_string(grafcetlimit::TextLength) +
           " octets au plus (une flèche ↑ ou ↓ en compte 3)";
  return std::string("Texte refusé : une seule ligne, sans caractère nul, attendue");
}

ChartRefusal UnfitAction(std::string_view text) {
  if (text.empty()) return std::string("Une action ne peut pas être vide : supprimez-la plutôt");
  return UnfitText(text);
}

ChartRefusal OutOfRange(int number) {
  if (number >= 0 && number <= grafcetlimit::Number) return std::nullopt;
  return "Numéro " + std::to_string(number) + " refusé : les numéros vont de 0 à " +
         std::to_string(grafcetlimit::Number);
}

// The place of the item other than `except` with this number; 0 when none.
template <class Items>
int PlaceOfNumber(const Items& items, int count, int number, int except) {
  for (int i = 1; i <= count; ++i)
    if (i != except && items[static_cast<std::size_t>(i)].number == number) return i;
  return 0;
}

// One more than the largest number, 0 in an empty list; when that would pass
// the largest number allowed, the smallest one free (a list of at most 64
// items always leaves one).
template <class Items>
std::int16_t NextNumber(const Items& items, int count) {
  int largest = -1;
  for (int i = 1; i <= count; ++i)
    largest = std::max<int>(largest, items[static_cast<std::size_t>(i)].number);
  if (largest < grafcetlimit::Number) return static_cast<std::int16_t>(largest + 1);
  int free = 0;
  while (PlaceOfNumber(items, count, free, 0) != 0) ++free;
  return static_cast<std::int16_t>(free);
}

ChartRefusal CheckLinks(const Grafcet& g, std::span<const int> steps, bool before) {
  if (steps.empty())
    return std::string(before ? "Une transition part d'au moins une étape"
                              : "Une transition mène à au moins une étape");
  if (steps.size() > static_cast<std::size_t>(grafcetlimit::LinksPerTransition))
    return "Une transition relie " + std::to_string(grafcetlimit::LinksPerTransition) +
           " étapes au plus avant elle, et autant après";
  for (std::size_t k = 0; k < steps.size(); ++k) {
    if (auto bad = NoStep(g, steps[k])) return bad;
    if (std::find(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(k), steps[k]) !=
        steps.begin() + static_cast<std::ptrdiff_t>(k))
      return "L'étape " + std::to_string(g.step[static_cast<std::size_t>(steps[k])].number) +
             " est citée deux fois " + (before ? "avant" : "après") + " la transition";
  }
  return std::nullopt;
}

void SetLinks(std::uint8_t& count, Links& links, std::span<const int> steps) {
  links = Links{};
  count = static_cast<std::uint8_t>(steps.size());
  std::transform(steps.begin(), steps.end(), links.begin(),
                 [](int s) { return static_cast<std::int16_t>(s); });
}

// Takes `step` out of the links and moves the places behind it up one.
void DropLink(std::uint8_t& count, Links& links, int step) {
  int kept = 0;
  for (int k = 0; k < count; ++k) {
    const int s = links[static_cast<std::size_t>(k)];
    if (s == step) continue;
    links[static_cast<std::size_t>(kept++)] = static_cast<std::int16_t>(s > step ? s - 1 : s);
  }
  count = static_cast<std::uint8_t>(kept);
  std::fill(links.begin() + kept, links.end(), std::int16_t{0});
}

// Removes the item at `place` of a list of `count`: the ones behind it move up,
// and the slot left behind is cleared.
template <class Items>
void RemoveAt(Items& items, std::int16_t& count, int place) {
  std::move(items.begin() + place + 1, items.begin() + count + 1, items.begin() + place);
  items[static_cast<std::size_t>(count)] = {};
  --count;
}

int LastStep(const Grafcet& g) {
  return g.stepCount;
}

}  // namespace

ChartRefusal AddStep(Grafcet& g) {
  if (auto bad = StepsFull(g)) return bad;
  GrafcetStep s;
  s.number = NextNumber(g.step, g.stepCount);
  s.initial = g.stepCount == 0 ? 1 : 0;
  ++g.stepCount;
  StepAt(g, g.stepCount) = s;
  return std::nullopt;
}

ChartRefusal RemoveStep(Grafcet& g, int step) {
  if (auto bad = NoStep(g, step)) return bad;
  for (int i = g.transitionCount; i >= 1; --i) {
    GrafcetTransition& t = TransitionAt(g, i);
    DropLink(t.beforeCount, t.before, step);
    DropLink(t.afterCount, t.after, step);
    if (t.beforeCount == 0 || t.afterCount == 0) RemoveAt(g.transition, g.transitionCount, i);
  }
  RemoveAt(g.step, g.stepCount, step);
  return std::nullopt;
}

ChartRefusal SetStepNumber(Grafcet& g, int step, int number) {
  if (auto bad = NoStep(g, step)) return bad;
  if (auto bad = OutOfRange(number)) return bad;
  if (PlaceOfNumber(g.step, g.stepCount, number, step) != 0)
    return "Le numéro " + std::to_string(number) + " est déjà celui d'une autre étape";
  StepAt(g, step).number = static_cast<std::int16_t>(number);
  return std::nullopt;
}

ChartRefusal ToggleInitial(Grafcet& g, int step) {
  if (auto bad = NoStep(g, step)) return bad;
  StepAt(g, step).initial ^= 1;
  return std::nullopt;
}

ChartRefusal SetActions(Grafcet& g, int step, std::span<const std::string> actions) {
  if (auto bad = NoStep(g, step)) return bad;
  if (actions.size() > static_cast<std::size_t>(grafcetlimit::ActionsPerStep))
    return "Une étape a " + std::to_string(grafcetlimit::ActionsPerStep) + " actions au plus";
  for (const std::string& a : actions)
    if (auto bad = UnfitAction(a)) return bad;
  GrafcetStep& s = StepAt(g, step);
  s.actions = {};
  s.actionCount = static_cast<std::uint8_t>(actions.size());
  for (std::size_t k = 0; k < actions.size(); ++k) SetGrafcetText(s.actions[k], actions[k]);
  return std::nullopt;
}

ChartRefusal AddAction(Grafcet& g, int step, std::string_view action) {
  if (auto bad = NoStep(g, step)) return bad;
  GrafcetStep& s = StepAt(g, step);
  if (s.actionCount >= grafcetlimit::ActionsPerStep)
    return "Une étape a " + std::to_string(grafcetlimit::ActionsPerStep) + " actions au plus";
  if (auto bad = UnfitAction(action)) return bad;
  SetGrafcetText(s.actions[s.actionCount], action);
  ++s.actionCount;
  return std::nullopt;
}

ChartRefusal SetAction(Grafcet& g, int step, int action, std::string_view text) {
  if (auto bad = NoStep(g, step)) return bad;
  GrafcetStep& s = StepAt(g, step);
  if (action < 0 || action >= s.actionCount)
    return "L'étape " + std::to_string(s.number) + " n'a pas d'action " +
           std::to_string(action + 1);
  if (auto bad = UnfitAction(text)) return bad;
  SetGrafcetText(s.actions[static_cast<std::size_t>(action)], text);
  return std::nullopt;
}

ChartRefusal RemoveAction(Grafcet& g, int step, int action) {
  if (auto bad = NoStep(g, step)) return bad;
  GrafcetStep& s = StepAt(g, step);
  if (action < 0 || action >= s.actionCount)
    return "L'étape " + std::to_string(s.number) + " n'a pas d'action " +
           std::to_string(action + 1);
  std::move(s.actions.begin() + action + 1, s.actions.begin() + s.actionCount,
            s.actions.begin() + action);
  --s.actionCount;
  s.actions[s.actionCount] = GrafcetText{};
  return std::nullopt;
}

ChartRefusal AddTransition(Grafcet& g, std::span<const int> before, std::span<const int> after,
                           std::string_view receptivity) {
  if (auto bad = TransitionsFull(g)) return bad;
  if (auto bad = CheckLinks(g, before, true)) return bad;
  if (auto bad = CheckLinks(g, after, false)) return bad;
  if (auto bad = UnfitText(receptivity)) return bad;
  GrafcetTransition t;
  t.number = NextNumber(g.transition, g.transitionCount);
  SetLinks(t.beforeCount, t.before, before);
  SetLinks(t.afterCount, t.after, after);
  SetGrafcetText(t.receptivity, receptivity);
  ++g.transitionCount;
  TransitionAt(g, g.transitionCount) = t;
  return std::nullopt;
}

ChartRefusal RemoveTransition(Grafcet& g, int transition) {
  if (auto bad = NoTransition(g, transition)) return bad;
  RemoveAt(g.transition, g.transitionCount, transition);
  return std::nullopt;
}

ChartRefusal SetReceptivity(Grafcet& g, int transition, std::string_view text) {
  if (auto bad = NoTransition(g, transition)) return bad;
  if (auto bad = UnfitText(text)) return bad;
  SetGrafcetText(TransitionAt(g, transition).receptivity, text);
  return std::nullopt;
}

ChartRefusal SetTransitionSteps(Grafcet& g, int transition, std::span<const int> before,
                                std::span<const int> after) {
  if (auto bad = NoTransition(g, transition)) return bad;
  if (auto bad = CheckLinks(g, before, true)) return bad;
  if (auto bad = CheckLinks(g, after, false)) return bad;
  GrafcetTransition& t = TransitionAt(g, transition);
  SetLinks(t.beforeCount, t.before, before);
  SetLinks(t.afterCount, t.after, after);
  return std::nullopt;
}

ChartRefusal SetTransitionNumber(Grafcet& g, int transition, int number) {
  if (auto bad = NoTransition(g, transition)) return bad;
  if (auto bad = OutOfRange(number)) return bad;
  if (PlaceOfNumber(g.transition, g.transitionCount, number, transition) != 0)
    return "Le numéro " + std::to_string(number) + " est déjà celui d'une autre transition";
  TransitionAt(g, transition).number = static_cast<std::int16_t>(number);
  return std::nullopt;
}

ChartRefusal AppendSequenceStep(Grafcet& g) {
  if (g.stepCount == 0) return AddStep(g);
  if (auto bad = StepsFull(g)) return bad;
  if (auto bad = TransitionsFull(g)) return bad;
  const int from = LastStep(g);
  AddStep(g);
  const int before[] = {from};
  const int after[] = {g.stepCount};
  return AddTransition(g, before, after);
}

ChartRefusal CloseLoop(Grafcet& g) {
  if (g.stepCount == 0) return std::string("Le GRAFCET n'a pas encore d'étape");
  int initial = 0;
  for (int i = g.stepCount; i >= 1; --i)
    if (StepAt(g, i).initial) initial = i;
  if (initial == 0) return std::string("Aucune étape initiale vers laquelle revenir");
  const int from = LastStep(g);
  for (int i = 1; i <= g.transitionCount; ++i) {
    const GrafcetTransition& t = TransitionAt(g, i);
    if (t.beforeCount == 1 && t.before[0] == from && t.afterCount == 1 && t.after[0] == initial)
      return "La boucle est déjà fermée : la transition " + std::to_string(t.number) +
             " ramène l'étape " + std::to_string(StepAt(g, from).number) + " à l'étape " +
             std::to_string(StepAt(g, initial).number);
  }
  const int before[] = {from};
  const int after[] = {initial};
  return AddTransition(g, before, after);
}

}  // namespace vorn
