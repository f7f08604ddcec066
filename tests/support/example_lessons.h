// The clicks that run each example's lesson, as vorn-cli's action words
// ("element:N", "valve:N", "step").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorn::test {

// The lesson of the example kept in examples/ as `fileName`; empty for
// another name.
std::vector<std::string> LessonActions(std::string_view fileName);

// The number of clicks on the clock among `actions`.
int ClockClicks(const std::vector<std::string>& actions);

}  // namespace vorn::test
