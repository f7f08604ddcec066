// The chart in the standard form, in pixels: steps as squares (initial steps
// as double squares) with their number, each transition a short bar on the
// vertical link with its number to its left and its receptivity to its right,
// the actions in rectangles to the right of their step (side by side, or
// stacked when they are too wide for a row), the links downwards without an
// arrow and those back up on the side with one, each selection (OU) divergence
// and convergence a single horizontal line, each parallel (ET) one a double
// line. A text that does not parse takes a line beneath it for its message, and
// the names that match no part a line each under the chart. Everything is
// computed from the chart (chart_structure.h) and its problems; nothing of it
// is stored. The boxes let an editor find what is under the pointer.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "grafcet/chart_problems.h"
#include "model/grafcet.h"
#include "render/surface.h"

namespace vorn {

struct ChartBox {
  int x = 0, y = 0, width = 0, height = 0;
  int Right() const { return x + width; }
  int Bottom() const { return y + height; }
  bool Contains(Pixel p) const { return p.x >= x && p.x < Right() && p.y >= y && p.y < Bottom(); }
  bool Overlaps(const ChartBox& o) const {
    return x < o.Right() && o.x < Right() && y < o.Bottom() && o.y < Bottom();
  }
  bool operator==(const ChartBox&) const = default;
};

struct StepPlace {
  ChartBox square;
  int actionCount = 0;
  std::array<ChartBox, grafcetlimit::ActionsPerStep> actions{};
  // The message of an action that does not parse, under the actions.
  std::array<ChartBox, grafcetlimit::ActionsPerStep> actionProblems{};
  bool stacked = false;  // the actions one under the other
};

struct TransitionPlace {
  Pixel centre;  // of the bar, on its link
  ChartBox bar;
  ChartBox number;
  ChartBox receptivity;
  ChartBox problem;  // empty when the receptivity has none
  // What a pointer selects the transition by: its bar, number and texts.
  ChartBox hit;
};

// A link drawn as one line through its points; an upward one carries an
// arrow, pointing up, in the middle of its way up.
struct ChartLink {
  std::vector<Pixel> points;
  bool upward = false;
  Pixel arrowTip{0, 0};
};

// A divergence or a convergence: a horizontal line, doubled for a parallel one.
struct ChartJoin {
  bool parallel = false;
  int y = 0;  // of the line, the upper one of a double line
  int x1 = 0, x2 = 0;
};

struct GrafcetLayout {
  int width = 0, height = 0;
  std::vector<StepPlace> steps;              // by step index, [0] unused
  std::vector<TransitionPlace> transitions;  // by transition index, [0] unused
  std::vector<ChartLink> links;
  std::vector<ChartJoin> joins;
  std::vector<ChartBox> unknownNames;  // a line each, in the problems' order
};

// Sizes of the drawing, in pixels.
namespace chartsize {
inline constexpr int Margin = 16;
inline constexpr int Step = 36;          // the square's side
inline constexpr int InitialInset = 4;   // of the inner square of an initial step
inline constexpr int BarHalfWidth = 12;  // a transition's bar: 25 pixels wide
inline constexpr int BarHalfThickness = 1;
inline constexpr int DoubleLineGap = 3;   // between the two lines of a parallel join
inline constexpr int TextPixels = 12;     // numbers, receptivities, actions
inline constexpr int MessagePixels = 11;  // the messages in red
inline constexpr int TokenRadius = 3;     // the dot of an active step
inline constexpr int ArrowLength = 8;
inline constexpr int ArrowHalfWidth = 4;
}  // namespace chartsize

// The line that lists a name matching no part, UTF-8.
std::string UnknownNameText(std::string_view name);

GrafcetLayout LayOutGrafcet(const Grafcet& chart, const GrafcetProblems& problems = {});

// What is at a point of the chart: a step, one of its actions, a transition,
// or nothing.
struct ChartHit {
  enum class Kind : unsigned char { None, Step, Action, Transition };
  Kind kind = Kind::None;
  int index = 0;   // the step's or the transition's
  int action = 0;  // from 0, for an action
  bool operator==(const ChartHit&) const = default;
};
ChartHit HitChart(const GrafcetLayout& layout, Pixel p);

}  // namespace vorn
