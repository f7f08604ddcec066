// The problems of a circuit's chart as its drawing shows them: each text that
// does not read, or that reads names the circuit cannot give it, with what is
// wrong written under it in red; and the names no part carries, listed under
// the chart.
#pragma once

#include "grafcet/chart_problems.h"
#include "model/circuit.h"

namespace vorn {

GrafcetProblems ProblemsOf(const Circuit& c);

}  // namespace vorn
