#include "commands/grafcet_commands.h"

#include <algorithm>
#include <memory>
#include <span>
#include <string_view>

#include "commands/diagram_files.h"
#include "grafcet/chart_edit.h"
#include "grafcet/chart_problems_of.h"
#include "grafcet/chart_text.h"
#include "workspace/tool_mode.h"

namespace vorn {

namespace {

constexpr const char* StepCaption = "Étape du GRAFCET";
constexpr const char* TransitionCaption = "Transition du GRAFCET";

std::string_view Trimmed(std::string_view s) {
  const auto blank = [](char ch) { return ch == ' ' || ch == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// A number of the chart as typed: digits only, at most four of them.
std::optional<int> TypedNumber(std::string_view typed) {
  typed = Trimmed(typed);
  if (typed.empty() || typed.size() > 4) return std::nullopt;
  int value = 0;
  for (const char ch : typed) {
    if (ch < '0' || ch > '9') return std::nullopt;
    value = value * 10 + (ch - '0');
  }
  return value;
}

ChartRefusal NumberRefused(std::string_view typed) {
  return "Numéro « " + std::string(Trimmed(typed)) + " » refusé : un nombre entier de 0 à " +
         std::to_string(grafcetlimit::Number) + " est attendu";
}

int StepOfNumber(const Grafcet& g, int number) {
  for (int i = 1; i <= g.stepCount; ++i)
    if (g.step[static_cast<std::size_t>(i)].number == number) return i;
  return 0;
}

// "2 5" or "2, 5": the steps by the numbers the chart shows.
ChartRefusal TypedSteps(const Grafcet& g, std::string_view typed, std::vector<int>& steps) {
  std::string word;
  const auto take = [&]() -> ChartRefusal {
    if (word.empty()) return std::nullopt;
    const std::optional<int> number = TypedNumber(word);
    if (!number) return "« " + word + " » n'est pas un numéro d'étape";
    const int step = StepOfNumber(g, *number);
    if (step == 0) return "Le GRAFCET n'a pas d'étape " + std::to_string(*number);
    steps.push_back(step);
    word.clear();
    return std::nullopt;
  };
  for (const char ch : typed) {
    if (ch == ' ' || ch == ',' || ch == ';' || ch == '\t') {
      if (auto bad = take()) return bad;
    } else {
      word += ch;
    }
  }
  return take();
}

std::string NumbersOf(const Grafcet& g, std::span<const std::int16_t> steps) {
  std::string text;
  for (const std::int16_t s : steps) {
    if (!text.empty()) text += ' ';
    text += std::to_string(g.step[static_cast<std::size_t>(s)].number);
  }
  return text;
}

// The actions typed in one line, separated by ";".
std::vector<std::string> TypedActions(std::string_view typed) {
  std::vector<std::string> actions;
  while (true) {
    const std::size_t end = typed.find(';');
    const std::string_view one = Trimmed(typed.substr(0, end));
    if (!one.empty()) actions.emplace_back(one);
    if (end == std::string_view::npos) break;
    typed.remove_prefix(end + 1);
  }
  return actions;
}

// The fields of a step's dialog: its actions, its number, whether it is initial.
ChartRefusal ApplyStep(Grafcet& g, int step, const std::vector<std::string>& values) {
  const std::vector<std::string> actions = TypedActions(values[0]);
  if (auto bad = SetActions(g, step, actions)) return bad;
  const std::optional<int> number = TypedNumber(values[1]);
  if (!number) return NumberRefused(values[1]);
  if (auto bad = SetStepNumber(g, step, *number)) return bad;
  const std::string_view initial = Trimmed(values[2]);
  if (initial != "0" && initial != "1")
    return std::string("Étape initiale : 1 (oui) ou 0 (non) est attendu");
  if ((initial == "1") != (g.step[static_cast<std::size_t>(step)].initial != 0))
    return ToggleInitial(g, step);
  return std::nullopt;
}

// The fields of a transition's dialog: its receptivity, its number, the
// steps before and after it. `transition` 0 adds it.
ChartRefusal ApplyTransition(Grafcet& g, int transition, const std::vector<std::string>& values) {
  std::vector<int> before, after;
  if (auto bad = TypedSteps(g, values[2], before)) return bad;
  if (auto bad = TypedSteps(g, values[3], after)) return bad;
  const std::string receptivity(Trimmed(values[0]));
  if (transition == 0) {
    if (auto bad = AddTransition(g, before, after, receptivity)) return bad;
    transition = g.transitionCount;
  } else {
    if (auto bad = SetTransitionSteps(g, transition, before, after)) return bad;
    if (auto bad = SetReceptivity(g, transition, receptivity)) return bad;
  }
  const std::optional<int> number = TypedNumber(values[1]);
  if (!number) return NumberRefused(values[1]);
  return SetTransitionNumber(g, transition, *number);
}

// The dialog's check: the values applied to a copy of the chart.
PropertiesCheck CheckOn(const Grafcet& g,
                        ChartRefusal (*apply)(Grafcet&, int, const std::vector<std::string>&),
                        int item, const char* caption) {
  return {[&g, apply, item](const std::vector<std::string>& values) -> std::optional<std::string> {
            auto copy = std::make_unique<Grafcet>(g);
            return apply(*copy, item, values);
          },
          caption};
}

int LargestNumber(const Grafcet& g) {
  int largest = -1;
  for (int i = 1; i <= g.transitionCount; ++i)
    largest = std::max<int>(largest, g.transition[static_cast<std::size_t>(i)].number);
  return largest;
}

int FirstInitial(const Grafcet& g) {
  for (int i = 1; i <= g.stepCount; ++i)
    if (g.step[static_cast<std::size_t>(i)].initial) return i;
  return g.stepCount >= 1 ? 1 : 0;
}

}  // namespace

std::optional<ChartCommand> ChartCommandOfKey(ChartKey key, char letter) {
  switch (key) {
    case ChartKey::Tab:
    case ChartKey::Down:
    case ChartKey::Right:
      return ChartCommand::SelectNext;
    case ChartKey::BackTab:
    case ChartKey::Up:
    case ChartKey::Left:
      return ChartCommand::SelectPrevious;
    case ChartKey::Enter:
      return ChartCommand::EditSelected;
    case ChartKey::Delete:
      return ChartCommand::DeleteSelected;
    case ChartKey::Letter:
      for (const ChartButton& b : ChartButtons)
        if (b.key[0] == letter && b.key[1] == 0) return b.command;
      return std::nullopt;
  }
  return std::nullopt;
}

ChartView ViewOfChart(const Circuit& c) {
  ChartView view;
  view.problems = ProblemsOf(c);
  view.layout = LayOutGrafcet(c.grafcet, view.problems);
  return view;
}

std::optional<ChartBox> SelectionBox(const GrafcetLayout& layout, const ChartHit& selection) {
  const auto at = static_cast<std::size_t>(selection.index);
  if (selection.kind == ChartHit::Kind::Step && at >= 1 && at < layout.steps.size()) {
    const ChartBox& s = layout.steps[at].square;
    return ChartBox{s.x - 3, s.y - 3, s.width + 6, s.height + 6};
  }
  if (selection.kind == ChartHit::Kind::Transition && at >= 1 && at < layout.transitions.size()) {
    const ChartBox& t = layout.transitions[at].hit;
    return ChartBox{t.x - 2, t.y - 2, t.width + 4, t.height + 4};
  }
  return std::nullopt;
}

void GrafcetEditor::ClickAt(Pixel p) {
  const ChartHit hit = HitChart(ViewOfChart(ws_.circuit).layout, p);
  switch (hit.kind) {
    case ChartHit::Kind::None:
      selection_ = {};
      break;
    case ChartHit::Kind::Transition:
      Select(ChartHit::Kind::Transition, hit.index);
      break;
    default:
      Select(ChartHit::Kind::Step, hit.index);
      break;
  }
}

void GrafcetEditor::Select(ChartHit::Kind kind, int index) {
  selection_ = {kind, index, 0};
}

void GrafcetEditor::MoveSelection(int by) {
  // Every step and transition, in the order the chart reads: top to bottom,
  // then left to right.
  const GrafcetLayout layout = ViewOfChart(ws_.circuit).layout;
  struct Item {
    Pixel at;
    ChartHit hit;
  };
  std::vector<Item> items;
  for (std::size_t i = 1; i < layout.steps.size(); ++i) {
    const ChartBox& s = layout.steps[i].square;
    items.push_back(
        {{s.x + s.width / 2, s.y + s.height / 2}, {ChartHit::Kind::Step, static_cast<int>(i), 0}});
  }
  for (std::size_t i = 1; i < layout.transitions.size(); ++i)
    items.push_back(
        {layout.transitions[i].centre, {ChartHit::Kind::Transition, static_cast<int>(i), 0}});
  if (items.empty()) return;
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return a.at.y != b.at.y ? a.at.y < b.at.y : a.at.x < b.at.x;
  });
  const auto n = static_cast<int>(items.size());
  int at = -1;
  for (int k = 0; k < n; ++k)
    if (items[static_cast<std::size_t>(k)].hit == selection_) at = k;
  at = at < 0 ? (by > 0 ? 0 : n - 1) : ((at + by) % n + n) % n;
  selection_ = items[static_cast<std::size_t>(at)].hit;
}

void GrafcetEditor::Run(ChartCommand command) {
  changed_ = false;
  switch (command) {
    case ChartCommand::SelectNext:
      MoveSelection(1);
      return;
    case ChartCommand::SelectPrevious:
      MoveSelection(-1);
      return;
    case ChartCommand::SaveSvg:
      if (!ws_.app.ToolActive) SaveChartSvg(*ws_.host, ws_.circuit);
      return;
    default:
      if (ws_.app.ToolActive) return;
      Edit(command);
  }
}

void GrafcetEditor::Edit(ChartCommand command) {
  Grafcet& g = ws_.circuit.grafcet;
  const auto before = std::make_unique<Grafcet>(g);
  RunTool(ws_, ChangeKind::Grafcet, [this, command, &g] {
    ChartRefusal refusal;
    switch (command) {
      case ChartCommand::AppendStep:
        refusal = AppendSequenceStep(g);
        if (!refusal) Select(ChartHit::Kind::Step, g.stepCount);
        break;
      case ChartCommand::CloseLoop:
        refusal = CloseLoop(g);
        if (!refusal) Select(ChartHit::Kind::Transition, g.transitionCount);
        break;
      case ChartCommand::AddStep:
        refusal = AddStep(g);
        if (!refusal) Select(ChartHit::Kind::Step, g.stepCount);
        break;
      case ChartCommand::AddTransition:
        if (g.stepCount == 0) {
          refusal = "Le GRAFCET n'a pas encore d'étape";
        } else {
          EditTransition(0, true);
        }
        break;
      case ChartCommand::EditSelected:
        if (selection_.kind == ChartHit::Kind::Step) EditStep(selection_.index);
        if (selection_.kind == ChartHit::Kind::Transition) EditTransition(selection_.index, false);
        break;
      case ChartCommand::DeleteSelected:
        if (selection_.kind == ChartHit::Kind::Step) refusal = RemoveStep(g, selection_.index);
        if (selection_.kind == ChartHit::Kind::Transition)
          refusal = RemoveTransition(g, selection_.index);
        break;
      default:
        break;
    }
    if (refusal) ws_.host->MessageBox(*refusal, GrafcetWindowTitle, MessageIcon::Exclamation);
  });
  changed_ = !SameChart(*before, g);
  if (changed_) ws_.app.CircuitModified = true;
  KeepSelectionValid();
}

void GrafcetEditor::EditStep(int step) {
  Grafcet& g = ws_.circuit.grafcet;
  const GrafcetStep& s = g.step[static_cast<std::size_t>(step)];
  std::string actions;
  for (int a = 0; a < s.actionCount; ++a) {
    if (a > 0) actions += " ; ";
    actions += TextOf(s.actions[static_cast<std::size_t>(a)]);
  }
  const PropertyField fields[] = {
      {"Actions (séparées par « ; ») :", actions},
      {"Numéro :", std::to_string(s.number), true},
      {"Étape initiale (1 : oui, 0 : non) :", s.initial ? "1" : "0", true},
  };
  const auto values = ws_.host->AskCheckedProperties(StepCaption, fields,
                                                     CheckOn(g, &ApplyStep, step, StepCaption));
  if (values) ApplyStep(g, step, *values);
}

void GrafcetEditor::EditTransition(int transition, bool adding) {
  Grafcet& g = ws_.circuit.grafcet;
  std::string receptivity, number, stepsBefore, stepsAfter;
  if (adding) {
    // From the selected step, or the last one, to the step after it in the
    // list, or back to the initial step.
    int from = g.stepCount;
    if (selection_.kind == ChartHit::Kind::Step) from = selection_.index;
    const int to = from < g.stepCount ? from + 1 : FirstInitial(g);
    const std::int16_t fromLink[] = {static_cast<std::int16_t>(from)};
    const std::int16_t toLink[] = {static_cast<std::int16_t>(to)};
    number = std::to_string(LargestNumber(g) + 1);
    stepsBefore = NumbersOf(g, fromLink);
    stepsAfter = NumbersOf(g, toLink);
  } else {
    const GrafcetTransition& t = g.transition[static_cast<std::size_t>(transition)];
    receptivity = TextOf(t.receptivity);
    number = std::to_string(t.number);
    stepsBefore = NumbersOf(g, std::span(t.before.data(), t.beforeCount));
    stepsAfter = NumbersOf(g, std::span(t.after.data(), t.afterCount));
  }
  const PropertyField fields[] = {
      {"Réceptivité :", receptivity},
      {"Numéro :", number, true},
      {"Étapes avant (numéros) :", stepsBefore},
      {"Étapes après (numéros) :", stepsAfter},
  };
  const int item = adding ? 0 : transition;
  const auto values = ws_.host->AskCheckedProperties(
      TransitionCaption, fields, CheckOn(g, &ApplyTransition, item, TransitionCaption));
  if (!values) return;
  ApplyTransition(g, item, *values);
  if (adding) Select(ChartHit::Kind::Transition, g.transitionCount);
}

void GrafcetEditor::KeepSelectionValid() {
  const Grafcet& g = ws_.circuit.grafcet;
  if (selection_.kind == ChartHit::Kind::Step && selection_.index > g.stepCount) selection_ = {};
  if (selection_.kind == ChartHit::Kind::Transition && selection_.index > g.transitionCount)
    selection_ = {};
}

}  // namespace vorn
