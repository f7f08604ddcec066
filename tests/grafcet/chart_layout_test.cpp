// The chart laid out in the standard form from its structure: where each step
// and transition goes for the course's shapes (a cycle with its loop, a
// selection, a parallel sequence, actions side by side or stacked, nothing),
// the textbook look of the four-step cycle, what a point of the chart hits,
// the room a problem takes, and, for any chart at all, that nothing overlaps
// and everything lies inside the chart.
#include "grafcet/chart_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "grafcet/chart_structure.h"
#include "grafcet/chart_text.h"
#include "support/chart_fixtures.h"

namespace vorn {
namespace {

using test::ChartBuilder;

struct Place {
  int number, row, column;
};

struct ActionsOf {
  int step;  // its number
  int count;
  bool stacked;
};

struct LayoutCase {
  const char* name;
  Grafcet (*chart)();
  std::vector<Place> steps;
  std::vector<Place> transitions;
  int selections, parallels, upward;
  std::vector<ActionsOf> actions;
};

Grafcet Empty() {
  return {};
}

Grafcet ThreeActions() {
  Grafcet g;
  ChartBuilder(g)
      .InitialStep(0)
      .Step(1, {"A+", "B+", "M1 := 1"})
      .Step(2, {"A- si a1.b0", "KM1 si dcy.auto.presence", "M2 := 0"})
      .Transition(1, {0}, {1}, "m")
      .Transition(2, {1}, {2}, "a1")
      .Transition(3, {2}, {0}, "=1");
  return g;
}

const std::vector<LayoutCase>& Cases() {
  static const std::vector<LayoutCase> cases = {
      {"linear cycle with its loop",
       test::LinearCycle,
       {{0, 0, 0}, {1, 2, 0}, {2, 4, 0}, {3, 6, 0}, {4, 8, 0}},
       {{1, 1, 0}, {2, 3, 0}, {3, 5, 0}, {4, 7, 0}, {5, 9, 0}},
       0,
       0,
       1,
       {{1, 1, false}, {4, 1, false}}},
      {"selection: OU divergence and convergence",
       test::SelectionChart,
       {{0, 0, 0}, {1, 2, 0}, {2, 2, 1}, {3, 4, 0}},
       {{1, 1, 0}, {2, 1, 1}, {3, 3, 0}, {4, 3, 1}, {5, 5, 0}},
       2,
       0,
       1,
       {}},
      {"parallel: ET divergence and convergence of branches of unequal length",
       test::ParallelChart,
       {{0, 0, 0}, {1, 2, 0}, {2, 4, 0}, {3, 2, 1}, {4, 6, 0}},
       {{1, 1, 0}, {2, 3, 0}, {3, 5, 0}, {4, 7, 0}},
       0,
       2,
       1,
       {}},
      {"a step with three actions side by side, another with three stacked",
       ThreeActions,
       {{0, 0, 0}, {1, 2, 0}, {2, 4, 0}},
       {{1, 1, 0}, {2, 3, 0}, {3, 5, 0}},
       0,
       0,
       1,
       {{1, 3, false}, {2, 3, true}}},
      {"an empty chart", Empty, {}, {}, 0, 0, 0, {}},
  };
  return cases;
}

int StepIndexOf(const Grafcet& g, int number) {
  for (int i = 1; i <= g.stepCount; ++i)
    if (g.step[static_cast<std::size_t>(i)].number == number) return i;
  return 0;
}

int TransitionIndexOf(const Grafcet& g, int number) {
  for (int i = 1; i <= g.transitionCount; ++i)
    if (g.transition[static_cast<std::size_t>(i)].number == number) return i;
  return 0;
}

// Every box of a step or a transition that holds something, with what it
// belongs to, for the overlap checks.
struct Owned {
  ChartBox box;
  std::string what;
};

std::vector<Owned> BoxesOf(const GrafcetLayout& l) {
  std::vector<Owned> out;
  for (std::size_t s = 1; s < l.steps.size(); ++s) {
    const StepPlace& p = l.steps[s];
    out.push_back({p.square, "step " + std::to_string(s)});
    for (int k = 0; k < p.actionCount; ++k) {
      out.push_back({p.actions[static_cast<std::size_t>(k)],
                     "action " + std::to_string(s) + "." + std::to_string(k)});
      if (p.actionProblems[static_cast<std::size_t>(k)].width > 0)
        out.push_back({p.actionProblems[static_cast<std::size_t>(k)],
                       "problem " + std::to_string(s) + "." + std::to_string(k)});
    }
  }
  for (std::size_t t = 1; t < l.transitions.size(); ++t)
    out.push_back({l.transitions[t].hit, "transition " + std::to_string(t)});
  for (std::size_t n = 0; n < l.unknownNames.size(); ++n)
    out.push_back({l.unknownNames[n], "name " + std::to_string(n)});
  return out;
}

bool Inside(const GrafcetLayout& l, Pixel p) {
  return p.x >= 0 && p.y >= 0 && p.x < l.width && p.y < l.height;
}

// Nothing overlaps, actions of one step apart (side by side ones share an
// edge), and everything, links included, lies inside the chart.
void ExpectLegible(const GrafcetLayout& l) {
  const std::vector<Owned> boxes = BoxesOf(l);
  const auto sameStepActions = [](const Owned& a, const Owned& b) {
    const auto stepOf = [](const std::string& w) { return w.substr(0, w.find('.')); };
    return a.what.starts_with("action ") && b.what.starts_with("action ") &&
           stepOf(a.what) == stepOf(b.what);
  };
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const ChartBox& b = boxes[i].box;
    EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.Right() <= l.width && b.Bottom() <= l.height)
        << boxes[i].what << " outside the chart";
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      ChartBox a = boxes[i].box, c = boxes[j].box;
      if (sameStepActions(boxes[i], boxes[j])) {
        a = {a.x + 1, a.y + 1, a.width - 2, a.height - 2};  // neighbours share an edge
        c = {c.x + 1, c.y + 1, c.width - 2, c.height - 2};
      }
      EXPECT_FALSE(a.Overlaps(c)) << boxes[i].what << " overlaps " << boxes[j].what;
    }
  }
  for (const ChartLink& link : l.links)
    for (const Pixel& p : link.points) EXPECT_TRUE(Inside(l, p)) << p.x << "," << p.y;
  for (const ChartJoin& j : l.joins) {
    EXPECT_TRUE(Inside(l, {j.x1, j.y}) && Inside(l, {j.x2, j.y}));
    EXPECT_LE(j.x1, j.x2);
  }
}

TEST(ChartLayout, EachShapeOfTheCourseInItsRowsAndColumns) {
  for (const LayoutCase& k : Cases()) {
    SCOPED_TRACE(k.name);
    const Grafcet g = k.chart();
    const ChartGrid grid = ArrangeChart(g);
    for (const Place& p : k.steps) {
      const std::size_t i = static_cast<std::size_t>(StepIndexOf(g, p.number));
      EXPECT_EQ(grid.stepRow[i], p.row) << "step " << p.number;
      EXPECT_EQ(grid.stepColumn[i], p.column) << "step " << p.number;
    }
    for (const Place& p : k.transitions) {
      const std::size_t i = static_cast<std::size_t>(TransitionIndexOf(g, p.number));
      EXPECT_EQ(grid.transitionRow[i], p.row) << "transition " << p.number;
      EXPECT_EQ(grid.transitionColumn[i], p.column) << "transition " << p.number;
    }
    const GrafcetLayout l = LayOutGrafcet(g);
    const auto joins = [&](bool parallel) {
      return std::count_if(l.joins.begin(), l.joins.end(),
                           [&](const ChartJoin& j) { return j.parallel == parallel; });
    };
    EXPECT_EQ(joins(false), k.selections);
    EXPECT_EQ(joins(true), k.parallels);
    EXPECT_EQ(std::count_if(l.links.begin(), l.links.end(),
                            [](const ChartLink& link) { return link.upward; }),
              k.upward);
    for (const ActionsOf& a : k.actions) {
      const StepPlace& p = l.steps[static_cast<std::size_t>(StepIndexOf(g, a.step))];
      ASSERT_EQ(p.actionCount, a.count) << "step " << a.step;
      EXPECT_EQ(p.stacked, a.stacked) << "step " << a.step;
      for (int n = 0; n < a.count; ++n) {
        const ChartBox& box = p.actions[static_cast<std::size_t>(n)];
        EXPECT_GT(box.x, p.square.Right()) << "to the right of its step";
        if (n == 0) {
          EXPECT_EQ(box.y, p.square.y) << "level with its step";
          continue;
        }
        const ChartBox& before = p.actions[static_cast<std::size_t>(n - 1)];
        if (a.stacked) {
          EXPECT_EQ(box.x, before.x);
          EXPECT_EQ(box.y, before.Bottom() - 1) << "one under the other";
        } else {
          EXPECT_EQ(box.y, before.y);
          EXPECT_EQ(box.x, before.Right() - 1) << "side by side";
        }
      }
    }
    ExpectLegible(l);
    if (g.stepCount == 0) {
      EXPECT_EQ(l.width, 0);
      EXPECT_EQ(l.height, 0);
      EXPECT_TRUE(l.links.empty());
      EXPECT_EQ(HitChart(l, {0, 0}), ChartHit{});
    }
  }
}

TEST(ChartLayout, TheFourStepCycleAsATextbookDrawsIt) {
  const Grafcet g = test::LinearCycle();
  const GrafcetLayout l = LayOutGrafcet(g);
  using namespace chartsize;
  // The steps in one column, evenly spaced, squares of one size.
  const int axis = l.steps[1].square.x + Step / 2;
  for (std::size_t s = 1; s <= 5; ++s) {
    EXPECT_EQ(l.steps[s].square.width, Step);
    EXPECT_EQ(l.steps[s].square.height, Step);
    EXPECT_EQ(l.steps[s].square.x + Step / 2, axis);
    if (s > 1) {
      EXPECT_EQ(l.steps[s].square.y - l.steps[s - 1].square.y,
                l.steps[2].square.y - l.steps[1].square.y);
    }
  }
  // Each transition's bar on that column, halfway from its step to the next,
  // its number to its left and its receptivity to its right.
  for (std::size_t t = 1; t <= 5; ++t) {
    const TransitionPlace& p = l.transitions[t];
    EXPECT_EQ(p.centre.x, axis);
    EXPECT_EQ(p.bar.width, 2 * BarHalfWidth + 1);
    EXPECT_LT(p.bar.width, Step) << "a short bar";
    const int above = p.centre.y - l.steps[t].square.Bottom();
    EXPECT_GT(above, 0);
    if (t < 5) {
      EXPECT_NEAR(l.steps[t + 1].square.y - p.centre.y, above, 2);
    }
    EXPECT_LT(p.number.Right(), p.bar.x);
    EXPECT_GT(p.receptivity.x, p.bar.Right());
    EXPECT_EQ(p.number.y + p.number.height / 2, p.centre.y);
  }
  // The loop: from under transition 5 to the left of everything, up, and
  // into step 0 from above, with its arrow on the way up.
  const auto up = std::find_if(l.links.begin(), l.links.end(),
                               [](const ChartLink& link) { return link.upward; });
  ASSERT_NE(up, l.links.end());
  const std::vector<Pixel>& p = up->points;
  ASSERT_EQ(p.size(), 6u);
  const int lane = p[2].x;
  EXPECT_EQ(p[0].x, axis);
  EXPECT_EQ(p[0].y, l.transitions[5].centre.y);
  EXPECT_GT(p[1].y, p[0].y);
  EXPECT_EQ(p[1].y, p[2].y);
  for (const Owned& b : BoxesOf(l)) EXPECT_LT(lane, b.box.x) << b.what;
  EXPECT_EQ(p[3].x, lane);
  EXPECT_LT(p[3].y, l.steps[1].square.y);
  EXPECT_EQ(p[4].x, axis);
  EXPECT_EQ(p[4].y, p[3].y);
  EXPECT_EQ(p[5].x, axis);
  EXPECT_EQ(p[5].y, l.steps[1].square.y);
  EXPECT_EQ(up->arrowTip.x, lane);
  EXPECT_LT(up->arrowTip.y, p[2].y);
  EXPECT_GT(up->arrowTip.y, p[3].y);
  // Every other link straight down the column.
  for (const ChartLink& link : l.links) {
    if (link.upward) continue;
    ASSERT_EQ(link.points.size(), 2u);
    EXPECT_EQ(link.points[0].x, axis);
    EXPECT_EQ(link.points[1].x, axis);
    EXPECT_LT(link.points[0].y, link.points[1].y);
  }
  EXPECT_TRUE(l.joins.empty());
}

TEST(ChartLayout, APointHitsTheStepTheActionOrTheTransitionUnderIt) {
  const Grafcet g = ThreeActions();
  const GrafcetLayout l = LayOutGrafcet(g);
  const auto middle = [](const ChartBox& b) {
    return Pixel{b.x + b.width / 2, b.y + b.height / 2};
  };
  const ChartHit none{};
  const struct {
    const char* what;
    Pixel at;
    ChartHit hit;
  } cases[] = {
      {"a step's square", middle(l.steps[2].square), {ChartHit::Kind::Step, 2, 0}},
      {"a square's corner",
       {l.steps[1].square.x, l.steps[1].square.y},
       {ChartHit::Kind::Step, 1, 0}},
      {"its first action", middle(l.steps[2].actions[0]), {ChartHit::Kind::Action, 2, 0}},
      {"its third action", middle(l.steps[2].actions[2]), {ChartHit::Kind::Action, 2, 2}},
      {"a stacked action", middle(l.steps[3].actions[1]), {ChartHit::Kind::Action, 3, 1}},
      {"a bar", l.transitions[2].centre, {ChartHit::Kind::Transition, 2, 0}},
      {"a receptivity", middle(l.transitions[1].receptivity), {ChartHit::Kind::Transition, 1, 0}},
      {"a transition's number",
       middle(l.transitions[3].number),
       {ChartHit::Kind::Transition, 3, 0}},
      {"the margin", {1, 1}, none},
      {"the link between a step and its transition",
       {l.transitions[1].centre.x, (l.steps[1].square.Bottom() + l.transitions[1].hit.y) / 2},
       none},
      {"outside the chart", {l.width + 5, l.height + 5}, none},
  };
  for (const auto& k : cases) EXPECT_EQ(HitChart(l, k.at), k.hit) << k.what;
}

TEST(ChartLayout, ProblemsTakeALineBeneathTheirTextAndTheNamesListUnderTheChart) {
  const Grafcet g = ThreeActions();
  const GrafcetLayout plain = LayOutGrafcet(g);
  GrafcetProblems problems;
  problems.receptivity[2] = "nom attendu après « . » dans une réceptivité bien trop longue";
  problems.action[{2, 1}] = "« si » attendu";
  problems.unknownNames = {"m", "a1"};
  const GrafcetLayout l = LayOutGrafcet(g, problems);

  const TransitionPlace& t = l.transitions[2];
  EXPECT_EQ(t.problem.x, t.receptivity.x);
  EXPECT_GE(t.problem.y, t.receptivity.Bottom());
  EXPECT_GT(t.problem.width, t.receptivity.width);
  EXPECT_TRUE(t.hit.Contains({t.problem.x + 1, t.problem.y + 1})) << "it selects its transition";
  EXPECT_EQ(l.transitions[1].problem.width, 0);
  // Its row grows by the message's line, and what comes after moves down.
  EXPECT_GT(l.steps[3].square.y, plain.steps[3].square.y);
  EXPECT_EQ(l.steps[2].square.y, plain.steps[2].square.y);

  const StepPlace& s = l.steps[2];
  EXPECT_EQ(s.actionProblems[1].x, s.actions[0].x);
  EXPECT_GT(s.actionProblems[1].y, s.actions[0].Bottom());
  EXPECT_EQ(s.actionProblems[0].width, 0);

  ASSERT_EQ(l.unknownNames.size(), 2u);
  EXPECT_GT(l.unknownNames[0].y, l.transitions[3].hit.Bottom()) << "under the chart";
  EXPECT_GE(l.unknownNames[1].y, l.unknownNames[0].Bottom());
  EXPECT_GT(l.height, plain.height);
  EXPECT_EQ(UnknownNameText("a1"), "« a1 » : aucun composant ne porte ce nom");
  ExpectLegible(l);
}

// The walk that finds the loops starts from the initial step, which comes
// first even when the chart lists it last.
TEST(ChartLayout, AnInitialStepInALoopIsAtTheTopWhateverItsIndex) {
  Grafcet g;
  ChartBuilder(g)
      .Step(2)
      .Step(3)
      .InitialStep(1)
      .Transition(1, {1}, {2}, "a")
      .Transition(2, {2}, {3}, "b")
      .Transition(3, {3}, {1}, "c");
  const ChartGrid grid = ArrangeChart(g);
  EXPECT_EQ(grid.stepRow[3], 0) << "the initial step";
  EXPECT_EQ(grid.stepRow[1], 2);
  EXPECT_EQ(grid.stepRow[2], 4);
  const auto up =
      std::count_if(grid.arcs.begin(), grid.arcs.end(), [](const ChartArc& a) { return a.upward; });
  EXPECT_EQ(up, 1);
}

// Charts the editor may hold halfway through an edit, and any chart at all:
// links to steps that are not there, a step named twice in a list, counts
// past the arrays, transitions without steps before or after them, steps
// without transitions, every array full; none overlaps or leaves the chart.
TEST(ChartLayout, AnyChartIsLaidOutWithoutOverlaps) {
  Grafcet odd;
  ChartBuilder(odd)
      .InitialStep(0)
      .Step(1)
      .Step(7)
      .Transition(1, {0}, {1}, "a")
      .Transition(2, {}, {1}, "source");
  ChartBuilder(odd).Transition(3, {1}, {}, "puits").Transition(4, {7, 7}, {0, 0}, "double");
  odd.transition[1].after[odd.transition[1].afterCount++] = 99;
  odd.transition[1].before[odd.transition[1].beforeCount++] = -3;
  odd.transition[3].beforeCount = 200;  // past its array: read as 8 entries
  ExpectLegible(LayOutGrafcet(odd));

  Grafcet past = test::LinearCycle();
  past.stepCount = 1000;
  past.transitionCount = -5;
  ExpectLegible(LayOutGrafcet(past));

  std::mt19937 random(32);
  const auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  for (int round = 0; round < 150; ++round) {
    SCOPED_TRACE(round);
    Grafcet g;
    g.stepCount = static_cast<std::int16_t>(round == 0 ? grafcetlimit::Steps : pick(1, 20));
    g.transitionCount =
        static_cast<std::int16_t>(round == 0 ? grafcetlimit::Transitions : pick(0, 24));
    for (int s = 1; s <= g.stepCount; ++s) {
      GrafcetStep& step = g.step[static_cast<std::size_t>(s)];
      step.number = static_cast<std::int16_t>(s - 1);
      step.initial = pick(0, 5) == 0 ? 1 : 0;
      step.actionCount = static_cast<std::uint8_t>(pick(0, 4));
      for (int k = 0; k < step.actionCount; ++k)
        SetGrafcetText(step.actions[static_cast<std::size_t>(k)],
                       std::string(static_cast<std::size_t>(pick(0, 40)), 'W'));
    }
    GrafcetProblems problems;
    for (int t = 1; t <= g.transitionCount; ++t) {
      GrafcetTransition& tr = g.transition[static_cast<std::size_t>(t)];
      tr.number = static_cast<std::int16_t>(t);
      tr.beforeCount = static_cast<std::uint8_t>(pick(0, 3));
      tr.afterCount = static_cast<std::uint8_t>(pick(0, 3));
      for (auto& s : tr.before) s = static_cast<std::int16_t>(pick(0, g.stepCount + 1));
      for (auto& s : tr.after) s = static_cast<std::int16_t>(pick(0, g.stepCount + 1));
      SetGrafcetText(tr.receptivity, std::string(static_cast<std::size_t>(pick(0, 30)), 'm'));
      if (pick(0, 6) == 0) problems.receptivity[t] = "message";
    }
    if (pick(0, 3) == 0) problems.action[{1, 0}] = "message d'une action";
    ExpectLegible(LayOutGrafcet(g, problems));
  }
}

}  // namespace
}  // namespace vorn
