// The command line of the window program, read before the window system
// starts, so that --help and --version answer without a display.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorn {

enum class CommandLineRequest { OpenWindow, Help, Version };

struct WindowCommandLine {
  CommandLineRequest request = CommandLineRequest::OpenWindow;
  // How many of the leading arguments, the program name included, the window
  // toolkit may read and take its own options from: those before "--".
  int toolkitArgumentCount = 0;
  // The arguments after "--": file names whatever they look like.
  std::vector<std::string> afterDoubleDash;
};

// -h or --help asks for the help, --version for the version, wherever they
// stand before "--"; the first of them wins.
WindowCommandLine ReadWindowCommandLine(int argc, const char* const* argv);

// The arguments that name the circuit once the toolkit has taken its options:
// what it left of the first `toolkitArgc` (program name first), then those
// after "--". The first one is the command-line file.
std::vector<std::string> FileArguments(int toolkitArgc, const char* const* toolkitArgv,
                                       const WindowCommandLine& commandLine);

bool IsHelpOption(std::string_view argument);

// The help of the window program, in French, for standard output.
std::string WindowHelpText();

// "<program> (Vorn) <version>" and the licence lines, for standard output.
std::string VersionText(std::string_view program);

}  // namespace vorn
