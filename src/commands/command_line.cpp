/*
 * Splits the arguments at "--" in one pass and notes the first request for help or version; once
 * the toolkit has removed its own options, what it left is joined with the names set aside after
 * "--". The two texts printed for those requests are built here as well, the key list coming from
 * the help tables.
 */
#include "commands/command_line.h"

#include "commands/help_text.h"
#include "vorn_version.h"

namespace vorn {

using namespace std::string_literals;

bool IsHelpOption(std::string_view argument) {
  return argument == "-h" || argument == "--help";
}

WindowCommandLine ReadWindowCommandLine(int argc, const char* const* argv) {
  WindowCommandLine result;
  // Without "--", the toolkit sees every argument.
  result.toolkitArgumentCount = argc;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--") {
      // The index of "--" equals the number of arguments before it, so "--" itself goes to neither
      // side: {vorn, --help, --, -a} gives a count of 2 and {-a}.
      result.toolkitArgumentCount = i;
      result.afterDoubleDash.assign(argv + i + 1, argv + argc);
      break;
    }
    // Skips instead of stopping, because a "--" further on must still be found.
    if (result.request != CommandLineRequest::OpenWindow) continue;
    if (IsHelpOption(argument))
      result.request = CommandLineRequest::Help;
    else if (argument == "--version")
      result.request = CommandLineRequest::Version;
  }
  return result;
}

std::vector<std::string> FileArguments(int toolkitArgc, const char* const* toolkitArgv,
                                       const WindowCommandLine& commandLine) {
  std::vector<std::string> files;
  // With a count of 0 the range would start after its end, so nothing is copied unless something
  // follows the program name.
  if (toolkitArgc > 1) files.assign(toolkitArgv + 1, toolkitArgv + toolkitArgc);
  files.insert(files.end(), commandLine.afterDoubleDash.begin(), commandLine.afterDoubleDash.end());
  return files;
}

std::string WindowHelpText() {
  // The s suffix makes the joined literals one std::string, which the + after them needs. The
  // indent of 2 lines the keys up with the options above.
  return "Usage : vorn [OPTION]... [--] [FICHIER]\n"
         "Dessine des schémas de circuits pneumatiques et électropneumatiques et les fait\n"
         "fonctionner pas à pas.\n"
         "\n"
         "FICHIER est le circuit ouvert au démarrage : son extension est remplacée par\n"
         "« .VRN » (ajoutée s'il n'en a pas) ; si ce fichier n'existe pas, celui dont\n"
         "l'extension ne diffère que par la casse (par exemple « .vrn ») est ouvert.\n"
         "\n"
         "Options :\n"
         "  -h, --help     affiche cette aide et quitte\n"
         "      --version  affiche la version et quitte\n"
         "      --         ce qui suit est un nom de fichier, même s'il commence par « - »\n"
         "\n"
         "Touches dans la fenêtre :\n"s +
         HelpLinesAsText(HelpKeys(HelpProgram::Desktop), 2) +
         "F1 y ouvre l'aide : ces touches, les boutons de la souris dans chaque outil et\n"
         "les leçons d'exemple.\n"
         "\n"
         "Les options de Qt (par exemple -platform ou -style) sont reconnues avant « -- ».\n"
         "Voir aussi : vorn-cli(1) pour convertir et vérifier des circuits sans fenêtre.\n";
}

std::string VersionText(std::string_view program) {
  return std::string(program) + " (Vorn) " + ProgramVersion +
         "\n"
         "Licence GPLv2+ : GNU GPL version 2 ou ultérieure <https://gnu.org/licenses/gpl.html>.\n"
         "Ceci est un logiciel libre : vous êtes libre de le modifier et de le redistribuer.\n"
         "Il n'y a AUCUNE GARANTIE, dans les limites permises par la loi.\n";
}

}  // namespace vorn
