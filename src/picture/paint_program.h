// The paint program a bitmap is handed to for printing.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vorn {

// Starts `program` with `arguments` (no shell in between) and does not wait.
using ProgramStarter =
    std::function<void(const std::string& program, const std::vector<std::string>& arguments)>;

// The first paint program found on the search path among a few that open a
// bitmap named as their only argument; the desktop's opener otherwise.
std::string PaintProgram();

// The real starter: a detached process; whether it starts is not checked.
void StartDetached(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace vorn
