// What the chart shows in red for a circuit: the texts of its GRAFCET that do
// not read, with the message that says where, and the names they use that
// match no part of the circuit, as the chart's windows draw them.
#pragma once

#include "grafcet/chart_problems.h"
#include "model/circuit.h"

namespace vorn {

GrafcetProblems ChartProblemsOf(const Circuit& c);

}  // namespace vorn
