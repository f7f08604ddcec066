// The edits of a circuit's GRAFCET that the chart's editor offers, each a
// change of the chart alone, which the caller makes one change for undo.
// Each returns nothing when done, or refuses with a French message (the
// chart's limits, a text that does not fit, a number taken) and leaves the
// chart exactly as it was.
//
// Steps and transitions are given by their places in the chart's lists (1 to
// stepCount, 1 to transitionCount), actions by their place in their step (0
// to actionCount - 1). What the chart shows of them is their `number`. A
// step or a transition added goes last in its list, with the next free
// number: one more than the largest, from 0. A receptivity may be empty or
// not parse: the chart shows it in red until it is mended.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/grafcet.h"

namespace vorn {

using ChartRefusal = std::optional<std::string>;

// A step without action; the first step of a chart is its initial step.
ChartRefusal AddStep(Grafcet& g);
// Removes the step, its links, and the transitions it leaves without a step
// before or after; the steps behind it move up one place.
ChartRefusal RemoveStep(Grafcet& g, int step);
// 0 to grafcetlimit::Number, and no other step's.
ChartRefusal SetStepNumber(Grafcet& g, int step, int number);
ChartRefusal ToggleInitial(Grafcet& g, int step);

// The step's actions, all at once (up to grafcetlimit::ActionsPerStep, none
// empty), or one of them.
ChartRefusal SetActions(Grafcet& g, int step, std::span<const std::string> actions);
ChartRefusal AddAction(Grafcet& g, int step, std::string_view action);
ChartRefusal SetAction(Grafcet& g, int step, int action, std::string_view text);
ChartRefusal RemoveAction(Grafcet& g, int step, int action);

// A transition from the steps `before` to the steps `after` (1 to
// grafcetlimit::LinksPerTransition of each, each once): more than one on a
// side is a parallel divergence or convergence, a second transition from a
// step a selection.
ChartRefusal AddTransition(Grafcet& g, std::span<const int> before, std::span<const int> after,
                           std::string_view receptivity = {});
ChartRefusal RemoveTransition(Grafcet& g, int transition);
ChartRefusal SetReceptivity(Grafcet& g, int transition, std::string_view text);
// The steps it leaves and enters, as AddTransition takes them.
ChartRefusal SetTransitionSteps(Grafcet& g, int transition, std::span<const int> before,
                                std::span<const int> after);
// 0 to grafcetlimit::Number, and no other transition's.
ChartRefusal SetTransitionNumber(Grafcet& g, int transition, int number);

// The usual linear cycle, quickly: a new step after the last one of the list
// with a transition from that one to it (in an empty chart, the initial
// step alone), and a transition from the last step back to the first initial
// step.
ChartRefusal AppendSequenceStep(Grafcet& g);
ChartRefusal CloseLoop(Grafcet& g);

}  // namespace vorn
