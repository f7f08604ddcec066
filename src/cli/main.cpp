// vorn-cli COMMAND ARGS...: batch and headless use of Vorn.
// Exit status: 0 done, 1 a file error, a failed write to standard output or
// memory refused (its message on standard error), 2 a usage error.
// --help, --version, "help [COMMAND]" and "COMMAND --help" print to standard output.
#include <algorithm>
#include <iostream>
#include <new>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "cli/help.h"
#include "commands/command_line.h"
#include "commands/standard_output.h"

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
    {"trace", "IN.vrn ACTION...", Trace},
    {"diagram", "IN.vrn OUT.svg|OUT.png ACTION...", Diagram},
    {"pdf", "IN.vrn OUT.pdf [--bw] [--page A4|A3|Letter] [--diagram-page] [ACTION...]", Pdf},
    {"convert", "IN.vrn OUT.json | IN.json OUT.vrn", Convert},
    {"grafcet", "IN.vrn OUT.svg|OUT.png", Grafcet},
};

void PrintUsage(const Command* only) {
  std::cerr << "Usage :\n";
  for (const Command& c : Commands)
    if (only == nullptr || only == &c)
      std::cerr << "  vorn-cli " << c.name << ' ' << c.arguments << '\n';
}

const Command* FindCommand(std::string_view name) {
  for (const Command& c : Commands)
    if (c.name == name) return &c;
  return nullptr;
}

int UnknownCommand(std::string_view name) {
  std::cerr << "vorn-cli : commande inconnue « " << name << " »\n";
  PrintUsage(nullptr);
  return ExitUsage;
}

int PrintOnStandardOutput(std::string_view text) {
  return vorn::WriteStandardOutput(text) ? ExitOk : ExitFileError;
}

int PrintGeneralHelp() {
  std::ostringstream help;
  help << "Usage : vorn-cli COMMANDE ARGUMENTS...\n"
          "Vérifie, convertit et fait fonctionner des circuits Vorn (.vrn) sans fenêtre.\n"
          "\n"
          "Commandes :\n";
  for (const Command& c : Commands)
    help << "  " << c.name << ' ' << c.arguments << "\n      " << CommandSummary(c.name) << '\n';
  help << '\n' << GeneralHelpTail();
  return PrintOnStandardOutput(help.str());
}

int PrintCommandHelp(const Command& c) {
  std::ostringstream help;
  help << "Usage : vorn-cli " << c.name << ' ' << c.arguments << "\n\n" << CommandDetails(c.name);
  return PrintOnStandardOutput(help.str());
}

// "help" alone or followed by one command name.
int Help(const std::vector<std::string>& args) {
  if (args.empty()) return PrintGeneralHelp();
  if (args.size() > 1) {
    std::cerr << "Usage : vorn-cli help [COMMANDE]\n";
    return ExitUsage;
  }
  const Command* c = FindCommand(args[0]);
  return c ? PrintCommandHelp(*c) : UnknownCommand(args[0]);
}

// -h or --help among a command's arguments, before any "--".
bool AsksForHelp(const std::vector<std::string>& args) {
  const auto end = std::find(args.begin(), args.end(), "--");
  return std::any_of(args.begin(), end, [](const std::string& a) { return vorn::IsHelpOption(a); });
}

int RunCommandLine(int argc, char** argv) {
  if (argc < 2) {
    PrintUsage(nullptr);
    return ExitUsage;
  }
  const std::string_view name = argv[1];
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (vorn::IsHelpOption(name)) return PrintGeneralHelp();
  if (name == "--version") return PrintOnStandardOutput(vorn::VersionText("vorn-cli"));
  if (name == "help") return Help(args);
  const Command* c = FindCommand(name);
  if (c == nullptr) return UnknownCommand(name);
  if (AsksForHelp(args)) return PrintCommandHelp(*c);
  const int status = c->run(args);
  if (status == ExitUsage) PrintUsage(c);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  vorn::KeepStandardDescriptors();
  vorn::ReportBrokenPipes();
  QuietQtNotes();
  try {
    return RunCommandLine(argc, argv);
  } catch (const std::bad_alloc&) {
    // What was being written is given up: a file is replaced only once whole.
    return ReportMemoryRefused();
  }
}
