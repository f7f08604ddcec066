// The bitmap handed to a paint program for printing: the private folder its
// fixed-name file goes into, and the program that opens it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vorn {

// Starts `program` with `arguments` (no shell in between) and does not wait.
using ProgramStarter =
    std::function<void(const std::string& program, const std::vector<std::string>& arguments)>;

// The folder "vorn-<user id>" inside `tempRoot`, created with mode 0700 when
// missing. A file with a fixed name in a shared temporary folder could be
// redirected by a link planted there, so it goes into this folder instead,
// which must be a real folder of the user (its mode is narrowed to 0700).
// Returns the folder, or the French text of a failure in `error`.
std::optional<std::string> PrivateTempFolder(const std::string& tempRoot, std::string& error);

// The first paint program found on the search path among a few that open a
// bitmap named as their only argument; the desktop's opener otherwise.
std::string PaintProgram();

// The real starter: a detached process; whether it starts is not checked.
void StartDetached(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace vorn
