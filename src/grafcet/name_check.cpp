#include "grafcet/name_check.h"

#include <algorithm>

#include "grafcet/action_parser.h"
#include "grafcet/chart_text.h"
#include "grafcet/name_binding.h"
#include "grafcet/receptivity_parser.h"

namespace vorn {

namespace {

std::string Quoted(std::string_view text) {
  return "« " + std::string(text) + " »";
}

std::string Written(const Term& t) {
  if (t.kind == TermKind::StepActive) {
    std::string text("X");
    text += std::to_string(t.step);
    return text;
  }
  if (t.kind == TermKind::StepTime) {
    std::string text("t/X");
    text += std::to_string(t.step);
    text += '/';
    text += std::to_string(t.steps);
    return text;
  }
  std::string text = t.name;
  if (t.rod != RodEnd::None) text += t.rod == RodEnd::Out ? '+' : '-';
  return text;
}

class Collector {
 public:
  Collector(const Circuit& c, ChartPlace place, std::vector<NameProblem>& out)
      : c_(c), place_(place), out_(out) {}

  // The terms in the order they are written.
  void Expression(const vorn::Expression& e) {
    std::vector<const Term*> terms;
    for (const Term& t : e.terms) terms.push_back(&t);
    std::stable_sort(terms.begin(), terms.end(), [](const Term* a, const Term* b) {
      return a->namePosition < b->namePosition;
    });
    for (const Term* t : terms) TermProblem(*t);
  }

  void Add(std::string name, int position, std::string detail) {
    NameProblem p;
    p.place = place_;
    p.name = std::move(name);
    p.position = position;
    p.message = PlaceName(c_.grafcet, place_) + " : " + detail;
    p.detail = std::move(detail);
    out_.push_back(std::move(p));
  }

 private:
  void TermProblem(const Term& t) {
    std::string problem;
    switch (t.kind) {
      case TermKind::Name:
      case TermKind::Rising:
      case TermKind::Falling: {
        if (!FindReading(c_, t.name, t.rod, &problem)) Add(Written(t), t.namePosition, problem);
        break;
      }
      case TermKind::StepActive:
      case TermKind::StepTime:
        if (!StepIndexOf(c_.grafcet, t.step))
          Add(Written(t), t.position,
              Quoted(Written(t)) + " : le GRAFCET n'a pas d'étape " + std::to_string(t.step));
        break;
      default:
        break;
    }
  }

  const Circuit& c_;
  ChartPlace place_;
  std::vector<NameProblem>& out_;
};

}  // namespace

std::vector<NameProblem> ReceptivityNameProblems(const Circuit& c, int transition) {
  std::vector<NameProblem> out;
  const Grafcet& g = c.grafcet;
  if (transition < 1 ||
      transition > std::clamp<int>(g.transitionCount, 0, grafcetlimit::Transitions))
    return out;
  const ReceptivityReading read =
      ParseReceptivity(TextOf(g.transition[static_cast<std::size_t>(transition)].receptivity));
  if (!read.error) Collector(c, {transition, 0, 0}, out).Expression(read.expression);
  return out;
}

std::vector<NameProblem> ActionNameProblems(const Circuit& c, int step, int action) {
  std::vector<NameProblem> out;
  const Grafcet& g = c.grafcet;
  if (step < 1 || step > std::clamp<int>(g.stepCount, 0, grafcetlimit::Steps)) return out;
  const GrafcetStep& s = g.step[static_cast<std::size_t>(step)];
  if (action < 1 || action > std::clamp<int>(s.actionCount, 0, grafcetlimit::ActionsPerStep))
    return out;
  const ActionReading read = ParseAction(TextOf(s.actions[static_cast<std::size_t>(action - 1)]));
  if (read.error) return out;
  Collector collect(c, {0, step, action}, out);
  const GrafcetAction& a = read.action;
  const bool stored = a.kind == ActionKind::StoredSet || a.kind == ActionKind::StoredReset;
  if (std::string problem; !FindDrive(c, a.name, stored, &problem))
    collect.Add(a.name, a.namePosition, problem);
  if (a.kind == ActionKind::Conditional) collect.Expression(a.condition);
  return out;
}

std::vector<NameProblem> ChartNameProblems(const Circuit& c) {
  std::vector<NameProblem> out;
  const Grafcet& g = c.grafcet;
  const auto append = [&out](std::vector<NameProblem> more) {
    for (NameProblem& p : more) out.push_back(std::move(p));
  };
  for (int t = 1; t <= std::clamp<int>(g.transitionCount, 0, grafcetlimit::Transitions); ++t)
    append(ReceptivityNameProblems(c, t));
  for (int s = 1; s <= std::clamp<int>(g.stepCount, 0, grafcetlimit::Steps); ++s)
    for (int a = 1; a <= std::clamp<int>(g.step[static_cast<std::size_t>(s)].actionCount, 0,
                                         grafcetlimit::ActionsPerStep);
         ++a)
      append(ActionNameProblems(c, s, a));
  return out;
}

}  // namespace vorn
