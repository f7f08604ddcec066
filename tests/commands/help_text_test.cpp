// The help of the window program: `vorn --help` lists the keys the window
// answers, the lessons it names are the example files there are, and the
// terminal text keeps within its width.
#include "commands/help_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "commands/command_line.h"

namespace vorn {
namespace {

std::size_t Columns(const std::string& utf8) {
  std::size_t n = 0;
  for (char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

TEST(HelpText, CommandLineHelpListsTheWindowsKeys) {
  const std::string help = WindowHelpText();
  for (const char* key : {"Échap", "Ctrl+Z", "Ctrl+Y", "Ctrl+Maj+Z", "Ctrl+D", "Ctrl+P",
                          "Ctrl+Maj+P", "Ctrl et +", "Ctrl et -", "pavé numérique", "F1"})
    EXPECT_NE(help.find(key), std::string::npos) << key;
  // Each key on a line of its own with what it does.
  EXPECT_NE(help.find("\n  Ctrl+D  "), std::string::npos) << help;
  EXPECT_NE(help.find("\n  F1  "), std::string::npos) << help;

  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(Columns(line), 80u) << line;
}

// Each program lists the keys of its rows of the table of keys, in the
// table's order; both print the sheet, with or without the diagram's own
// page (the window through its preview), and each says where "Enregistrer"
// writes.
TEST(HelpText, EachProgramListsItsKeysInTheOrderOfTheTable) {
  const auto names = [](HelpProgram program) {
    std::vector<std::string> keys;
    for (const HelpLine& line : HelpKeys(program)) keys.emplace_back(line.what);
    return keys;
  };
  const std::vector<std::string> before = {"Échap",  "Ctrl+Z", "Ctrl+Y, Ctrl+Maj+Z",
                                           "Ctrl+S", "Ctrl+O", "Ctrl+D"};
  const std::vector<std::string> after = {"Ctrl et + (pavé numérique ou clavier principal)",
                                          "Ctrl et - (pavé numérique ou clavier principal)",
                                          "Tab, Maj+Tab", "Espace, Entrée", "F1"};
  const auto joined = [&](const char* print) {
    std::vector<std::string> keys = before;
    keys.emplace_back(print);
    keys.insert(keys.end(), after.begin(), after.end());
    keys.insert(keys.end() - 1, "Ctrl+B");
    keys.insert(keys.end() - 1, "Ctrl+G");
    return keys;
  };
  EXPECT_EQ(names(HelpProgram::Desktop), joined("Ctrl+P, Ctrl+Maj+P"));
  EXPECT_EQ(names(HelpProgram::Page), joined("Ctrl+P, Ctrl+Maj+P"));
  EXPECT_STREQ(HelpKeys(HelpProgram::Desktop)[5].meaning, HelpKeys(HelpProgram::Page)[5].meaning);
  EXPECT_STRNE(HelpKeys(HelpProgram::Desktop)[3].meaning, HelpKeys(HelpProgram::Page)[3].meaning);
  for (HelpProgram program : {HelpProgram::Desktop, HelpProgram::Page}) {
    const std::span<const HelpLine> keys = HelpKeys(program);
    const std::span<const HelpLine> shown = HelpSections(program)[0].lines;
    EXPECT_EQ(shown.data(), keys.data());
    EXPECT_EQ(shown.size(), keys.size());
  }
}

// The page's help speaks of the page: its toolbar's buttons, fingers and the
// lessons page, and of no folder of an installed program.
TEST(HelpText, ThePagesHelpSpeaksOfThePage) {
  std::string page;
  std::vector<std::string> titles, toolbar;
  for (const HelpSection& section : HelpSections(HelpProgram::Page)) {
    titles.emplace_back(section.title);
    if (section.note) page += std::string(section.note) + "\n";
    for (const HelpLine& line : section.lines) {
      page += std::string(line.what) + " " + line.meaning + "\n";
      if (titles.back() == "Barre d'outils") toolbar.emplace_back(line.what);
    }
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"Touches", "Barre d'outils", "Souris et doigt",
                                              "GRAFCET", "Leçons d'exemple"}));
  EXPECT_EQ(toolbar,
            (std::vector<std::string>{"Annuler", "Rétablir", "Diagramme", "Aide", "Bibliothèque",
                                      "GRAFCET", "Retour", "Imprimer", "Ajuster"}));
  for (const char* said : {"doigt", "Leçons d'exemple", "Molette", "Bouton du milieu"})
    EXPECT_NE(page.find(said), std::string::npos) << said;
  EXPECT_EQ(page.find("/usr/share"), std::string::npos);
  const char* desktopNote = HelpSections(HelpProgram::Desktop).back().note;
  EXPECT_NE(std::string(desktopNote).find("/usr/share/vorn/examples"), std::string::npos);
}

TEST(HelpText, LessonsAreTheExampleFiles) {
  std::set<std::string> files, listed;
  for (const auto& entry : std::filesystem::directory_iterator(VORN_EXAMPLES))
    if (entry.path().extension() == ".vrn") files.insert(entry.path().filename().string());
  for (HelpProgram program : {HelpProgram::Desktop, HelpProgram::Page}) {
    listed.clear();
    for (const HelpSection& section : HelpSections(program))
      for (const HelpLine& line : section.lines)
        if (std::string(line.what).ends_with(".vrn")) listed.insert(line.what);
    EXPECT_EQ(listed, files);
  }
  EXPECT_EQ(files.size(), 10u);
}

TEST(HelpText, LongMeaningsWrapUnderTheirColumn) {
  const HelpLine lines[] = {{"É", "un deux trois quatre cinq"}, {"long", "six"}};
  EXPECT_EQ(HelpLinesAsText(lines, 2, 21),
            "  É     un deux trois\n"
            "        quatre cinq\n"
            "  long  six\n");
}

}  // namespace
}  // namespace vorn
