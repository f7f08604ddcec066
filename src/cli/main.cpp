// vorn-cli COMMAND ARGS...: batch and headless use of Vorn.
// Exit status: 0 done, 1 a file error (its message on standard error), 2 a usage error.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"

namespace {

using namespace vorn::cli;

struct Command {
  std::string_view name;
  std::string_view arguments;  // shown in the usage
  int (*run)(Args);
};

constexpr Command Commands[] = {
    {"check", "IN.vrn [OUT.vrn]", Check},
    {"svg", "IN.vrn OUT.svg", Svg},
    {"png", "IN.vrn OUT.png [--zoom Z] [--bw]", Png},
    {"run", "IN.vrn OUT.vrn ACTION...   (ACTION : valve:N, element:N ou step)", Run},
    {"jpeg", "IN.vrn OUT.jpg", Jpeg},
    {"bmp", "IN.vrn OUT.bmp", Bmp},
    {"emf", "IN.vrn OUT.emf", Emf},
};

void PrintUsage(const Command* only) {
  std::cerr << "Usage :\n";
  for (const Command& c : Commands)
    if (only == nullptr || only == &c)
      std::cerr << "  vorn-cli " << c.name << ' ' << c.arguments << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  QuietQtNotes();
  if (argc < 2) {
    PrintUsage(nullptr);
    return ExitUsage;
  }
  const std::string_view name = argv[1];
  const std::vector<std::string> args(argv + 2, argv + argc);
  for (const Command& c : Commands) {
    if (c.name != name) continue;
    const int status = c.run(args);
    if (status == ExitUsage) PrintUsage(&c);
    return status;
  }
  std::cerr << "vorn-cli : commande inconnue « " << name << " »\n";
  PrintUsage(nullptr);
  return ExitUsage;
}
