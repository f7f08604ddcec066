#include "grafcet/chart_layout.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <optional>
#include <string>

#include "grafcet/chart_lettering.h"
#include "grafcet/chart_structure.h"
#include "grafcet/chart_text.h"
#include "model/cp1252.h"

namespace vorn {

namespace {

using namespace chartsize;

// Above and below the steps and transitions of a row: where the lines of the
// convergences (above) and divergences (below) go.
constexpr int Zone = 10;
constexpr int TransitionBand = 16;  // a transition's row, its bar in the middle
constexpr int NumberGap = 5;        // from a transition's number to its bar
constexpr int ReceptivityGap = 6;   // from the bar to the receptivity
constexpr int ActionLink = 14;      // from a step to its first action
constexpr int ActionPadding = 5;    // of the text in its rectangle
constexpr int ActionMinWidth = 40;
constexpr int MaxSideBySide = 260;  // wider actions are stacked,
constexpr int StackedAction = 24;   // in rectangles this high
constexpr int ColumnGap = 24;
constexpr int LaneGap = 10;      // from a column's texts to its first lane back up
constexpr int LaneSpacing = 12;  // between lanes
constexpr int NamesGap = 10;     // above the list of unknown names

std::size_t At(int i) {
  return static_cast<std::size_t>(i);
}

int TextLine() {
  return LineHeight(TextPixels);
}
int MessageLine() {
  return LineHeight(MessagePixels);
}
int MessageWidth(const std::string& utf8) {
  return LettersWidth(Utf8ToCp1252(utf8), MessagePixels);
}

// The room a step or a transition takes about its link: to its left, to
// its right, and the height of its row's middle part.
struct Extent {
  int left = 0, right = 0, height = 0;
};

struct StepSizes {
  Extent extent;
  std::array<int, grafcetlimit::ActionsPerStep> actionWidths{};
  bool stacked = false;
  int groupWidth = 0, groupHeight = 0;
};

StepSizes SizeStep(const Grafcet& chart, const GrafcetProblems& problems, int s) {
  const GrafcetStep& step = chart.step[At(s)];
  const int count = std::min<int>(step.actionCount, grafcetlimit::ActionsPerStep);
  StepSizes out;
  int total = 0, widest = 0, messages = 0, messageWidth = 0;
  for (int k = 0; k < count; ++k) {
    const int w =
        std::max(ActionMinWidth, PiecesWidth(PiecesOf(TextOf(step.actions[At(k)])), TextPixels) +
                                     2 * ActionPadding);
    out.actionWidths[At(k)] = w;
    total += w - (k > 0 ? 1 : 0);  // side by side, neighbours share an edge
    widest = std::max(widest, w);
    if (const auto p = problems.action.find({s, k}); p != problems.action.end()) {
      ++messages;
      messageWidth = std::max(messageWidth, MessageWidth(p->second));
    }
  }
  out.stacked = count > 1 && total > MaxSideBySide;
  out.groupWidth = out.stacked ? widest : total;
  out.groupHeight = count == 0 ? 0 : out.stacked ? count * (StackedAction - 1) + 1 : Step;
  out.extent.left = Step / 2;
  out.extent.right =
      Step - Step / 2 + (count > 0 ? ActionLink + std::max(out.groupWidth, messageWidth) : 0);
  out.extent.height =
      std::max(Step, out.groupHeight + (messages > 0 ? 2 + messages * MessageLine() : 0));
  return out;
}

std::string NumberText(const GrafcetTransition& t) {
  return "(" + std::to_string(t.number) + ")";
}

Extent SizeTransition(const Grafcet& chart, const GrafcetProblems& problems, int t) {
  const GrafcetTransition& tr = chart.transition[At(t)];
  Extent e;
  e.left = BarHalfWidth + NumberGap + LettersWidth(NumberText(tr), TextPixels);
  int text = PiecesWidth(PiecesOf(TextOf(tr.receptivity)), TextPixels);
  e.height = TransitionBand;
  if (const auto p = problems.receptivity.find(t); p != problems.receptivity.end()) {
    text = std::max(text, MessageWidth(p->second));
    e.height += MessageLine() + 1;
  }
  e.right = BarHalfWidth + 1 + ReceptivityGap + text;
  return e;
}

class Layout {
 public:
  Layout(const Grafcet& chart, const GrafcetProblems& problems)
      : chart_(chart), problems_(problems), grid_(ArrangeChart(chart)) {
    steps_ = StepsOf(chart);
    transitions_ = TransitionsOf(chart);
    out_.steps.resize(At(steps_) + 1);
    out_.transitions.resize(At(transitions_) + 1);
    if (steps_ + transitions_ == 0) return;
    Measure();
    PlaceRows();
    PlaceColumns();
    PlaceSteps();
    PlaceTransitions();
    CountJoins();
    LinkForward();
    LinkUpward();
    AddJoins();
    ListNames();
  }

  GrafcetLayout Result() && { return std::move(out_); }

 private:
  using Node = ChartNode;
  static Node StepNode(int s) { return {Node::Kind::Step, s}; }
  static Node TransitionNode(int t) { return {Node::Kind::Transition, t}; }
  static bool IsStep(Node n) { return n.kind == Node::Kind::Step; }

  // What each node needs, and the rows and columns that make room for it.
  void Measure() {
    rowHeight_.assign(At(grid_.rows), 0);
    left_.assign(At(grid_.columns), 0);
    right_.assign(At(grid_.columns), 0);
    stepSizes_.resize(At(steps_) + 1);
    const auto fit = [&](Node n, const Extent& e) {
      const std::size_t r = At(grid_.RowOf(n)), c = At(grid_.ColumnOf(n));
      rowHeight_[r] = std::max(rowHeight_[r], e.height);
      left_[c] = std::max(left_[c], e.left);
      right_[c] = std::max(right_[c], e.right);
    };
    for (int s = 1; s <= steps_; ++s) {
      stepSizes_[At(s)] = SizeStep(chart_, problems_, s);
      fit(StepNode(s), stepSizes_[At(s)].extent);
    }
    for (int t = 1; t <= transitions_; ++t)
      fit(TransitionNode(t), SizeTransition(chart_, problems_, t));
    // The lanes of the links back up, in the gutter left of the column of
    // either end, the leftmost: the shorter ones nearer, so that lanes do not
    // cross.
    lanes_.assign(grid_.arcs.size(), 0);
    laneCount_.assign(At(grid_.columns), 0);
    std::vector<std::size_t> upward;
    for (std::size_t i = 0; i < grid_.arcs.size(); ++i)
      if (grid_.arcs[i].upward) upward.push_back(i);
    std::stable_sort(upward.begin(), upward.end(), [&](std::size_t a, std::size_t b) {
      return Span(grid_.arcs[a]) < Span(grid_.arcs[b]);
    });
    for (const std::size_t i : upward) lanes_[i] = laneCount_[At(GutterOf(grid_.arcs[i]))]++;
  }

  int GutterOf(const ChartArc& a) const {
    return std::min(grid_.ColumnOf(a.from), grid_.ColumnOf(a.to));
  }
  int Span(const ChartArc& a) const { return grid_.RowOf(a.from) - grid_.RowOf(a.to); }

  void PlaceRows() {
    rowTop_.resize(At(grid_.rows) + 1);
    int y = Margin;
    for (int r = 0; r < grid_.rows; ++r) {
      rowTop_[At(r)] = y;
      y += 2 * Zone + rowHeight_[At(r)];
    }
    rowTop_[At(grid_.rows)] = y;
  }
  int ContentTop(int row) const { return rowTop_[At(row)] + Zone; }
  int ContentBottom(int row) const { return ContentTop(row) + rowHeight_[At(row)]; }

  void PlaceColumns() {
    axis_.resize(At(grid_.columns));
    int x = Margin;
    for (int c = 0; c < grid_.columns; ++c) {
      const int lanes = laneCount_[At(c)];
      const int gutter = lanes > 0 ? ArrowHalfWidth + (lanes - 1) * LaneSpacing + LaneGap : 0;
      axis_[At(c)] = x + gutter + left_[At(c)];
      x = axis_[At(c)] + right_[At(c)] + ColumnGap;
    }
    contentRight_ = x - ColumnGap;
  }
  int LaneX(const ChartArc& a, std::size_t arc) const {
    const int c = GutterOf(a);
    return axis_[At(c)] - left_[At(c)] - LaneGap - lanes_[arc] * LaneSpacing;
  }
  int AxisOf(Node n) const { return axis_[At(grid_.ColumnOf(n))]; }
  // The middle of the gap right of a node's column.
  int GapRightOf(Node n) const {
    const int c = grid_.ColumnOf(n);
    return axis_[At(c)] + right_[At(c)] + ColumnGap / 2;
  }

  void PlaceSteps() {
    for (int s = 1; s <= steps_; ++s) {
      StepPlace& p = out_.steps[At(s)];
      const StepSizes& z = stepSizes_[At(s)];
      const int x = AxisOf(StepNode(s)) - Step / 2;
      const int top = ContentTop(grid_.stepRow[At(s)]);
      p.square = {x, top, Step, Step};
      p.actionCount = std::min<int>(chart_.step[At(s)].actionCount, grafcetlimit::ActionsPerStep);
      p.stacked = z.stacked;
      int ax = p.square.Right() + ActionLink, ay = top;
      for (int k = 0; k < p.actionCount; ++k) {
        const int w = z.stacked ? z.groupWidth : z.actionWidths[At(k)];
        p.actions[At(k)] = {ax, ay, w, z.stacked ? StackedAction : Step};
        if (z.stacked)
          ay += StackedAction - 1;
        else
          ax += w - 1;
      }
      int my = top + z.groupHeight + 2;
      for (int k = 0; k < p.actionCount; ++k)
        if (const auto m = problems_.action.find({s, k}); m != problems_.action.end()) {
          p.actionProblems[At(k)] = {p.square.Right() + ActionLink, my, MessageWidth(m->second),
                                     MessageLine()};
          my += MessageLine();
        }
    }
  }

  void PlaceTransitions() {
    for (int t = 1; t <= transitions_; ++t) {
      TransitionPlace& p = out_.transitions[At(t)];
      const GrafcetTransition& tr = chart_.transition[At(t)];
      const int x = AxisOf(TransitionNode(t));
      const int y = ContentTop(grid_.transitionRow[At(t)]) + TransitionBand / 2;
      p.centre = {x, y};
      p.bar = {x - BarHalfWidth, y - BarHalfThickness, 2 * BarHalfWidth + 1,
               2 * BarHalfThickness + 1};
      const int numberWidth = LettersWidth(NumberText(tr), TextPixels);
      p.number = {p.bar.x - NumberGap - numberWidth, y - TextLine() / 2, numberWidth, TextLine()};
      const int textX = p.bar.Right() + ReceptivityGap;
      p.receptivity = {textX, y - TextLine() / 2,
                       PiecesWidth(PiecesOf(TextOf(tr.receptivity)), TextPixels), TextLine()};
      if (const auto m = problems_.receptivity.find(t); m != problems_.receptivity.end())
        p.problem = {textX, y + TransitionBand / 2, MessageWidth(m->second), MessageLine()};
      const int right = std::max({p.bar.Right(), p.receptivity.Right(), p.problem.Right()});
      const int bottom = std::max(y + TransitionBand / 2, p.problem.Bottom());
      p.hit = {p.number.x, y - TransitionBand / 2, right - p.number.x,
               bottom - (y - TransitionBand / 2)};
    }
  }

  // Which steps and transitions have a line above or below them: a step
  // with several transitions after it (a selection), or several entering it
  // from above; a transition that activates or that waits on several steps
  // (parallel).
  void CountJoins() {
    exitCount_.assign(At(steps_ + transitions_) + 1, 0);
    entryCount_ = exitCount_;
    forwardEntry_ = exitCount_;
    for (const ChartArc& a : grid_.arcs) {
      ++exitCount_[Id(a.from)];
      ++entryCount_[Id(a.to)];
      if (!a.upward) ++forwardEntry_[Id(a.to)];
    }
    exitJoin_.assign(exitCount_.size(), {});
    entryJoin_.assign(exitCount_.size(), {});
    for (int s = 1; s <= steps_; ++s) {
      const std::size_t id = Id(StepNode(s));
      if (exitCount_[id] >= 2) exitJoin_[id] = Join(false, ExitZoneMiddle(StepNode(s)));
      if (forwardEntry_[id] >= 2) entryJoin_[id] = Join(false, EntryZoneMiddle(StepNode(s)));
    }
    for (int t = 1; t <= transitions_; ++t) {
      const std::size_t id = Id(TransitionNode(t));
      // A double line close to its bar.
      const int row = RowOf(TransitionNode(t));
      if (exitCount_[id] >= 2) exitJoin_[id] = Join(true, ContentBottom(row) + 3);
      if (entryCount_[id] >= 2) entryJoin_[id] = Join(true, ContentTop(row) - 4 - DoubleLineGap);
    }
    for (std::size_t id = 0; id < exitJoin_.size(); ++id) {
      if (exitJoin_[id]) exitJoin_[id]->x1 = exitJoin_[id]->x2 = AxisOfId(id);
      if (entryJoin_[id]) entryJoin_[id]->x1 = entryJoin_[id]->x2 = AxisOfId(id);
    }
  }
  static ChartJoin Join(bool parallel, int y) { return {parallel, y, 0, 0}; }
  std::size_t Id(Node n) const { return IsStep(n) ? At(n.index) : At(steps_ + n.index); }
  Node NodeOfId(std::size_t id) const {
    const int i = static_cast<int>(id);
    return i <= steps_ ? StepNode(i) : TransitionNode(i - steps_);
  }
  int AxisOfId(std::size_t id) const { return AxisOf(NodeOfId(id)); }
  int RowOf(Node n) const { return grid_.RowOf(n); }

  // Where a link leaves a node downwards and where one reaches it from
  // above: its line when it has one (the lower of a double line below, the
  // upper above), else its square or its bar.
  int TopOf(Node n) const {
    return IsStep(n) ? out_.steps[At(n.index)].square.y : out_.transitions[At(n.index)].centre.y;
  }
  int BottomOf(Node n) const {
    return IsStep(n) ? out_.steps[At(n.index)].square.Bottom() - 1
                     : out_.transitions[At(n.index)].centre.y;
  }
  int ExitY(Node n) const {
    const auto& j = exitJoin_[Id(n)];
    return j ? j->y + (j->parallel ? DoubleLineGap : 0) : BottomOf(n);
  }
  int EntryY(Node n) const {
    const auto& j = entryJoin_[Id(n)];
    return j ? j->y : TopOf(n);
  }
  // Where a single line goes above and below a row, a little nearer its
  // neighbour than its own steps.
  int EntryZoneMiddle(Node n) const { return rowTop_[At(RowOf(n))] + Zone / 2 - 1; }
  int ExitZoneMiddle(Node n) const { return ContentBottom(RowOf(n)) + Zone / 2 + 1; }
  static void Reach(std::optional<ChartJoin>& j, int x) {
    j->x1 = std::min(j->x1, x);
    j->x2 = std::max(j->x2, x);
  }

  // Each link downwards: straight down its column, or down the column of
  // the branch it starts or ends, along the line of its divergence or
  // convergence; down the gap beside its upper end's column when it both
  // leaves a divergence and reaches a convergence; and with a bend above its
  // lower end when neither.
  void LinkForward() {
    for (const ChartArc& a : grid_.arcs) {
      if (a.upward) continue;
      auto& exit = exitJoin_[Id(a.from)];
      auto& entry = entryJoin_[Id(a.to)];
      const int xu = AxisOf(a.from), xv = AxisOf(a.to);
      int x = xu;
      if (xu != xv) {
        if (exit && !entry)
          x = xv;
        else if (exit && entry)
          x = GapRightOf(a.from);
      }
      if (exit) Reach(exit, x);
      if (entry) Reach(entry, x);
      ChartLink link;
      if (x == xu && xu != xv && !entry) {
        const int bend = EntryZoneMiddle(a.to);
        link.points = {{xu, ExitY(a.from)}, {xu, bend}, {xv, bend}, {xv, EntryY(a.to)}};
      } else {
        link.points = {{x, ExitY(a.from)}, {x, EntryY(a.to)}};
      }
      out_.links.push_back(std::move(link));
    }
  }

  // Each link back up: from below its lower end into the lane beside it, up
  // the lane (with the arrow), and over into its upper end from above.
  void LinkUpward() {
    for (std::size_t i = 0; i < grid_.arcs.size(); ++i) {
      const ChartArc& a = grid_.arcs[i];
      if (!a.upward) continue;
      const int lane = LaneX(a, i);
      auto& exit = exitJoin_[Id(a.from)];
      auto& entry = entryJoin_[Id(a.to)];
      ChartLink link;
      link.upward = true;
      int low;
      if (exit) {
        Reach(exit, lane);
        low = ExitY(a.from);
      } else {
        low = ExitZoneMiddle(a.from);
        link.points = {{AxisOf(a.from), BottomOf(a.from)}, {AxisOf(a.from), low}};
      }
      link.points.push_back({lane, low});
      const int high = entry ? EntryY(a.to) : EntryZoneMiddle(a.to);
      link.points.push_back({lane, high});
      if (entry) {
        Reach(entry, lane);
      } else {
        link.points.push_back({AxisOf(a.to), high});
        link.points.push_back({AxisOf(a.to), TopOf(a.to)});
      }
      link.arrowTip = {lane, (low + high) / 2 - ArrowLength / 2};
      out_.links.push_back(std::move(link));
    }
  }

  // The lines, and the short links from each node to its own line.
  void AddJoins() {
    for (std::size_t id = 1; id < exitJoin_.size(); ++id) {
      const Node n = NodeOfId(id);
      const int x = AxisOf(n);
      if (const auto& j = exitJoin_[id]) {
        out_.joins.push_back(*j);
        out_.links.push_back({{{x, BottomOf(n)}, {x, j->y}}, false, {0, 0}});
      }
      if (const auto& j = entryJoin_[id]) {
        out_.joins.push_back(*j);
        out_.links.push_back(
            {{{x, j->y + (j->parallel ? DoubleLineGap : 0)}, {x, TopOf(n)}}, false, {0, 0}});
      }
    }
  }

  void ListNames() {
    int width = contentRight_ + Margin;
    int y = rowTop_[At(grid_.rows)] + (problems_.unknownNames.empty() ? 0 : NamesGap);
    for (const std::string& name : problems_.unknownNames) {
      const ChartBox line{Margin, y, MessageWidth(UnknownNameText(name)), MessageLine()};
      out_.unknownNames.push_back(line);
      width = std::max(width, line.Right() + Margin);
      y += MessageLine() + 1;
    }
    out_.width = width;
    out_.height = y + Margin;
  }

  const Grafcet& chart_;
  const GrafcetProblems& problems_;
  const ChartGrid grid_;
  int steps_ = 0, transitions_ = 0;
  std::vector<StepSizes> stepSizes_;
  std::vector<int> rowHeight_, rowTop_, left_, right_, axis_;
  int contentRight_ = 0;
  std::vector<int> lanes_, laneCount_;
  // By node id: the steps from 1, then the transitions.
  std::vector<int> exitCount_, entryCount_, forwardEntry_;
  std::vector<std::optional<ChartJoin>> exitJoin_, entryJoin_;
  GrafcetLayout out_;
};

}  // namespace

std::string UnknownNameText(std::string_view name) {
  return "\xC2\xAB " + std::string(name) + " \xC2\xBB : aucun composant ne porte ce nom";
}

GrafcetLayout LayOutGrafcet(const Grafcet& chart, const GrafcetProblems& problems) {
  return Layout(chart, problems).Result();
}

ChartHit HitChart(const GrafcetLayout& layout, Pixel p) {
  for (std::size_t s = 1; s < layout.steps.size(); ++s) {
    const StepPlace& place = layout.steps[s];
    if (place.square.Contains(p)) return {ChartHit::Kind::Step, static_cast<int>(s), 0};
    for (int k = 0; k < place.actionCount; ++k)
      if (place.actions[At(k)].Contains(p)) return {ChartHit::Kind::Action, static_cast<int>(s), k};
  }
  for (std::size_t t = 1; t < layout.transitions.size(); ++t)
    if (layout.transitions[t].hit.Contains(p))
      return {ChartHit::Kind::Transition, static_cast<int>(t), 0};
  return {};
}

}  // namespace vorn
