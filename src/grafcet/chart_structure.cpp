#include "grafcet/chart_structure.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <utility>

namespace vorn {

namespace {

// The chart as a graph: steps are the nodes 0 to steps - 1, transitions the
// nodes that follow.
class Graph {
 public:
  explicit Graph(const Grafcet& chart)
      : steps_(StepsOf(chart)), nodes_(steps_ + TransitionsOf(chart)), succ_(Size()) {
    for (int t = 1; t <= nodes_ - steps_; ++t) {
      const GrafcetTransition& tr = chart.transition[static_cast<std::size_t>(t)];
      const int node = TransitionNode(t);
      for (const int s : Linked(tr.before, tr.beforeCount)) Add(StepNode(s), node);
      for (const int s : Linked(tr.after, tr.afterCount)) Add(node, StepNode(s));
    }
    // A step's transitions in their index order.
    for (auto& list : succ_) std::stable_sort(list.begin(), list.end());
  }

  int Nodes() const { return nodes_; }
  std::size_t Size() const { return static_cast<std::size_t>(nodes_); }
  int StepNode(int step) const { return step - 1; }
  int TransitionNode(int transition) const { return steps_ + transition - 1; }
  bool IsStep(int node) const { return node < steps_; }
  ChartNode NodeOf(int node) const {
    return IsStep(node) ? ChartNode{ChartNode::Kind::Step, node + 1}
                        : ChartNode{ChartNode::Kind::Transition, node - steps_ + 1};
  }
  const std::vector<int>& Successors(int node) const { return succ_[At(node)]; }
  static std::size_t At(int node) { return static_cast<std::size_t>(node); }

  // The step indexes of a transition's list, each once, those in the chart.
  std::vector<int> Linked(const std::array<std::int16_t, grafcetlimit::LinksPerTransition>& list,
                          std::uint8_t count) const {
    std::vector<int> out;
    const int n = std::min<int>(count, grafcetlimit::LinksPerTransition);
    for (int i = 0; i < n; ++i) {
      const int s = list[static_cast<std::size_t>(i)];
      if (s >= 1 && s <= steps_ && std::find(out.begin(), out.end(), s) == out.end())
        out.push_back(s);
    }
    return out;
  }

 private:
  void Add(int from, int to) { succ_[At(from)].push_back(to); }

  int steps_;
  int nodes_;
  std::vector<std::vector<int>> succ_;
};

using Edge = std::pair<int, int>;

// The links that close a loop: those that reach a node still being walked,
// walking depth first from the initial steps, then from every node not yet
// reached, in index order.
std::vector<Edge> LoopClosers(const Graph& g, const Grafcet& chart) {
  enum : unsigned char { Unseen, Walking, Done };
  std::vector<unsigned char> state(g.Size(), Unseen);
  std::vector<Edge> closers;
  const auto walk = [&](int root) {
    if (state[Graph::At(root)] != Unseen) return;
    std::vector<std::pair<int, std::size_t>> stack{{root, 0}};
    state[Graph::At(root)] = Walking;
    while (!stack.empty()) {
      const int node = stack.back().first;
      const std::vector<int>& succ = g.Successors(node);
      if (stack.back().second == succ.size()) {
        state[Graph::At(node)] = Done;
        stack.pop_back();
        continue;
      }
      const int w = succ[stack.back().second++];
      if (state[Graph::At(w)] == Walking) {
        closers.emplace_back(node, w);
      } else if (state[Graph::At(w)] == Unseen) {
        state[Graph::At(w)] = Walking;
        stack.emplace_back(w, 0);
      }
    }
  };
  for (int s = 1; s <= StepsOf(chart); ++s)
    if (chart.step[static_cast<std::size_t>(s)].initial != 0) walk(g.StepNode(s));
  for (int node = 0; node < g.Nodes(); ++node) walk(node);
  return closers;
}

class Arrangement {
 public:
  Arrangement(const Grafcet& chart, const Graph& g)
      : g_(g),
        closers_(LoopClosers(g, chart)),
        forwardSucc_(g.Size()),
        forwardPred_(g.Size()),
        rank_(g.Size(), 0),
        column_(g.Size(), Unclaimed) {
    for (int node = 0; node < g.Nodes(); ++node)
      initial_.push_back(g.IsStep(node) &&
                         chart.step[static_cast<std::size_t>(node + 1)].initial != 0);
    for (int node = 0; node < g.Nodes(); ++node)
      for (const int w : g.Successors(node))
        if (!IsCloser(node, w)) {
          forwardSucc_[Graph::At(node)].push_back(w);
          forwardPred_[Graph::At(w)].push_back(node);
        }
    Rank();
    for (const int root : Roots())
      if (column_[Graph::At(root)] == Unclaimed) LayChain(root, 0);
  }

  bool IsCloser(int from, int to) const {
    return std::find(closers_.begin(), closers_.end(), Edge{from, to}) != closers_.end();
  }
  int RankOf(int node) const { return rank_[Graph::At(node)]; }
  int ColumnOf(int node) const { return column_[Graph::At(node)]; }
  int Columns() const { return static_cast<int>(taken_.size()); }

 private:
  static constexpr int Unclaimed = -1;
  static constexpr int Claimed = -2;  // by the chain being laid

  const std::vector<int>& Succ(int node) const { return forwardSucc_[Graph::At(node)]; }
  const std::vector<int>& Pred(int node) const { return forwardPred_[Graph::At(node)]; }

  // Each node one row below its lowest predecessor, in an order where the
  // predecessors come first. A transition that no step enables goes just
  // above the first step it activates; then the rows are counted from 0.
  void Rank() {
    std::vector<int> waiting(g_.Size());
    std::vector<int> ready;
    for (int node = 0; node < g_.Nodes(); ++node) {
      waiting[Graph::At(node)] = static_cast<int>(Pred(node).size());
      if (waiting[Graph::At(node)] == 0) ready.push_back(node);
    }
    std::vector<int> sourceTransitions;
    for (std::size_t i = 0; i < ready.size(); ++i) {
      const int node = ready[i];
      if (Pred(node).empty()) {
        rank_[Graph::At(node)] = g_.IsStep(node) ? 0 : -1;
        if (!g_.IsStep(node)) sourceTransitions.push_back(node);
      } else {
        int lowest = INT_MIN;
        for (const int p : Pred(node)) lowest = std::max(lowest, rank_[Graph::At(p)]);
        rank_[Graph::At(node)] = lowest + 1;
      }
      for (const int w : Succ(node))
        if (--waiting[Graph::At(w)] == 0) ready.push_back(w);
    }
    for (const int t : sourceTransitions) {
      int first = INT_MAX;
      for (const int w : Succ(t)) first = std::min(first, rank_[Graph::At(w)]);
      rank_[Graph::At(t)] = first == INT_MAX ? 1 : first - 1;
    }
    const int top = rank_.empty() ? 0 : *std::min_element(rank_.begin(), rank_.end());
    for (int& r : rank_) r -= top;
  }

  // Where chains start: what nothing comes before, the initial steps first.
  std::vector<int> Roots() const {
    std::vector<int> initial, other;
    for (int node = 0; node < g_.Nodes(); ++node) {
      if (!Pred(node).empty()) continue;
      (g_.IsStep(node) && initial_[Graph::At(node)] ? initial : other).push_back(node);
    }
    initial.insert(initial.end(), other.begin(), other.end());
    return initial;
  }

  // A chain from `head`: it goes on through the first successor not yet
  // placed, down to where it meets a placed one. It takes the first column
  // from `leftmost` free over every row its links cross; then the other
  // branches of its nodes, the lowest first, each to its right.
  void LayChain(int head, int leftmost) {
    std::vector<int> chain{head};
    column_[Graph::At(head)] = Claimed;
    for (int node = head;;) {
      const auto next = std::find_if(Succ(node).begin(), Succ(node).end(),
                                     [&](int w) { return column_[Graph::At(w)] == Unclaimed; });
      if (next == Succ(node).end()) break;
      node = *next;
      column_[Graph::At(node)] = Claimed;
      chain.push_back(node);
    }
    // In half rows: a node takes both halves of its row, a link the lower
    // half of its upper end's row down to the upper half of its lower end's,
    // so that a branch that ends on a row and one that starts on it can share
    // a column.
    int top = 2 * RankOf(head), bottom = 2 * RankOf(chain.back()) + 1;
    for (const int p : Pred(head)) top = std::min(top, 2 * RankOf(p) + 1);
    for (const int node : chain)
      for (const int w : Succ(node)) bottom = std::max(bottom, 2 * RankOf(w));
    int c = leftmost;
    while (Taken(c, top, bottom)) ++c;
    if (c >= Columns()) taken_.resize(static_cast<std::size_t>(c) + 1);
    taken_[static_cast<std::size_t>(c)].emplace_back(top, bottom);
    for (const int node : chain) column_[Graph::At(node)] = c;
    for (auto node = chain.rbegin(); node != chain.rend(); ++node)
      for (const int w : Succ(*node))
        if (column_[Graph::At(w)] == Unclaimed) LayChain(w, c + 1);
  }

  bool Taken(int c, int top, int bottom) const {
    if (c >= Columns()) return false;
    for (const auto& [from, to] : taken_[static_cast<std::size_t>(c)])
      if (from <= bottom && top <= to) return true;
    return false;
  }

  const Graph& g_;
  std::vector<Edge> closers_;
  std::vector<std::vector<int>> forwardSucc_;
  std::vector<std::vector<int>> forwardPred_;
  std::vector<int> rank_;
  std::vector<int> column_;
  std::vector<bool> initial_;
  std::vector<std::vector<std::pair<int, int>>> taken_;  // half rows used, by column
};

}  // namespace

int StepsOf(const Grafcet& chart) {
  return std::clamp<int>(chart.stepCount, 0, grafcetlimit::Steps);
}

int TransitionsOf(const Grafcet& chart) {
  return std::clamp<int>(chart.transitionCount, 0, grafcetlimit::Transitions);
}

int ChartGrid::RowOf(ChartNode n) const {
  const std::size_t i = static_cast<std::size_t>(n.index);
  return n.kind == ChartNode::Kind::Step ? stepRow[i] : transitionRow[i];
}

int ChartGrid::ColumnOf(ChartNode n) const {
  const std::size_t i = static_cast<std::size_t>(n.index);
  return n.kind == ChartNode::Kind::Step ? stepColumn[i] : transitionColumn[i];
}

ChartGrid ArrangeChart(const Grafcet& chart) {
  const Graph g(chart);
  const Arrangement a(chart, g);
  ChartGrid grid;
  const int steps = StepsOf(chart), transitions = TransitionsOf(chart);
  grid.stepRow.assign(static_cast<std::size_t>(steps) + 1, 0);
  grid.stepColumn = grid.stepRow;
  grid.transitionRow.assign(static_cast<std::size_t>(transitions) + 1, 0);
  grid.transitionColumn = grid.transitionRow;
  for (int node = 0; node < g.Nodes(); ++node) {
    const ChartNode n = g.NodeOf(node);
    const std::size_t i = static_cast<std::size_t>(n.index);
    (n.kind == ChartNode::Kind::Step ? grid.stepRow : grid.transitionRow)[i] = a.RankOf(node);
    (n.kind == ChartNode::Kind::Step ? grid.stepColumn : grid.transitionColumn)[i] =
        a.ColumnOf(node);
    grid.rows = std::max(grid.rows, a.RankOf(node) + 1);
  }
  grid.columns = a.Columns();
  for (int t = 1; t <= transitions; ++t) {
    const GrafcetTransition& tr = chart.transition[static_cast<std::size_t>(t)];
    const int node = g.TransitionNode(t);
    for (const int s : g.Linked(tr.before, tr.beforeCount))
      grid.arcs.push_back(
          {g.NodeOf(g.StepNode(s)), g.NodeOf(node), a.IsCloser(g.StepNode(s), node)});
    for (const int s : g.Linked(tr.after, tr.afterCount))
      grid.arcs.push_back(
          {g.NodeOf(node), g.NodeOf(g.StepNode(s)), a.IsCloser(node, g.StepNode(s))});
  }
  return grid;
}

}  // namespace vorn
