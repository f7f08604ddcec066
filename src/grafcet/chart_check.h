// The texts of a chart checked one by one, for the chart's drawing (a text
// that does not read is shown in red with its message) and for the run,
// which does not start while one of them does not read.
#pragma once

#include <optional>
#include <string>

#include "model/grafcet.h"

namespace vorn {

// Where a text of the chart stands: the receptivity of transition
// `transition`, or action `action` of step `step` (indexes from 1; the
// transition is 0 for an action).
struct ChartPlace {
  int transition = 0;
  int step = 0;
  int action = 0;
};

// "Réceptivité de la transition 3", "Action 2 de l'étape 4": the place by the
// numbers the chart shows.
std::string PlaceName(const Grafcet& g, ChartPlace place);

struct ChartTextError {
  int position = 0;     // in characters from 1
  std::string detail;   // "« ) » inattendu à la position 7"
  std::string message;  // "Réceptivité de la transition 3 : « ) » inattendu à la position 7"
};

// Nothing when the text reads (or there is no such transition or action).
std::optional<ChartTextError> ReceptivityError(const Grafcet& g, int transition);
std::optional<ChartTextError> ActionError(const Grafcet& g, int step, int action);

// Why the run cannot start: the message of the first text that does not
// read, the transitions first, then the steps' actions; nothing when all read.
std::optional<std::string> GrafcetRunRefusal(const Grafcet& g);

}  // namespace vorn
