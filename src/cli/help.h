// The help texts of vorn-cli, in French, for standard output.
#pragma once

#include <string_view>

namespace vorn::cli {

// One line saying what a command does, for the list of commands.
std::string_view CommandSummary(std::string_view command);

// What a command does, its arguments and options, shown under its usage line
// by "vorn-cli help COMMAND" and "vorn-cli COMMAND --help".
std::string_view CommandDetails(std::string_view command);

// What follows the list of commands in "vorn-cli --help".
std::string_view GeneralHelpTail();

}  // namespace vorn::cli
