// The chart's shape in the standard form, found from its steps and
// transitions alone (nothing of it is stored): each step and transition on a
// row and in a column of a grid, and which links go back up.
//
// The rows follow the evolution downwards: a transition comes on the row below
// the lowest step it leaves, a step on the row below the lowest transition
// that enters it, so that steps and transitions take turns and the branches of
// a divergence end side by side above their convergence. The links that close
// a loop (found by walking the chart from its initial steps) go back up and
// are left out of that order. The columns follow the branches: a step's or
// transition's first branch goes on in its column, each other branch in a
// column to the right, the inner branches nearer, and no two steps or
// transitions share a place, whatever the chart.
#pragma once

#include <cstdint>
#include <vector>

#include "model/grafcet.h"

namespace vorn {

struct ChartNode {
  enum class Kind : std::uint8_t { Step, Transition };
  Kind kind = Kind::Step;
  int index = 0;  // in the chart's arrays, from 1
  bool operator==(const ChartNode&) const = default;
};

// A link in the direction of the evolution: from a step to a transition it
// enables, or from a transition to a step it activates.
struct ChartArc {
  ChartNode from;
  ChartNode to;
  bool upward = false;  // closes a loop: drawn back up, with an arrow
};

struct ChartGrid {
  int rows = 0;
  int columns = 0;
  // By index, [0] unused.
  std::vector<int> stepRow, stepColumn;
  std::vector<int> transitionRow, transitionColumn;
  // Each transition's links in its order: the steps it leaves, then the steps
  // it enters; a step named twice in one list is linked once, and an index
  // outside the chart not at all.
  std::vector<ChartArc> arcs;

  int RowOf(ChartNode n) const;
  int ColumnOf(ChartNode n) const;
};

ChartGrid ArrangeChart(const Grafcet& chart);

// The number of steps and transitions a chart holds, within its arrays.
int StepsOf(const Grafcet& chart);
int TransitionsOf(const Grafcet& chart);

}  // namespace vorn
