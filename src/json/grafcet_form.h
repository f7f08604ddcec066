// The member "grafcet" of the JSON form, present only when the circuit has a
// GRAFCET:
//   "grafcet": {
//     "steps": [{"number": 0, "initial": true, "actions": ["A+", "M1 := 1"]}, ...],
//     "transitions": [{"number": 0, "receptivity": "m.a0", "before": [0], "after": [1]}, ...]
//   }
// in the chart's order. A transition names the steps it leaves ("before")
// and enters ("after") by their numbers, which are what a person editing the
// form sees, where the file holds their places in the list of steps.
#pragma once

#include <string>

#include "json/form_reading.h"
#include "model/grafcet.h"

namespace vorn::json {

// The member, from its key to its closing brace, for a chart with steps.
std::string GrafcetMember(const Grafcet& g);

// Reads the member's value into `into` (all of it replaced). Refuses, naming
// the place ("grafcet.transitions[2].before[0]"; steps and transitions from 1,
// the arrays inside them from 0), a member that is missing, unknown or of the
// wrong type, a chart without a step or over its limits, a text that is not
// one line of UTF-8 of at most 64 bytes, an empty action, a number taken
// twice, and a link to a step number the chart does not have.
FormError ReadGrafcetMember(const JsonValue& v, Grafcet& into);

}  // namespace vorn::json
