// Run mode without a window, driven as `vorn-cli run` drives it: the same
// calls in the same order, the symbols drawn on a drawing bitmap, and the
// clicks given as that command's action words.
#pragma once

#include <string>
#include <vector>

#include "model/circuit.h"
#include "sim/step_record.h"

namespace vorn::test {

// Enters run mode on `c`, clicks each action ("step" the clock, "valve:N",
// "element:N") and leaves run mode; `c` keeps what the run left.
void RunHeadless(Circuit& c, const std::vector<std::string>& actions);

// The same run, and the record vorn-cli trace and diagram make of it.
StepRecord RecordHeadless(Circuit& c, const std::vector<std::string>& actions);

}  // namespace vorn::test
