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

// Only the desktop window prints the lesson sheet: its keys are the common
// ones with the print keys after Ctrl+D, and its help window shows them.
TEST(HelpText, TheDesktopsKeysAddThePrintKeys) {
  std::vector<std::string> common, desktop;
  for (const HelpLine& line : HelpKeys()) common.emplace_back(line.what);
  for (const HelpLine& line : HelpKeys(HelpProgram::Desktop)) desktop.emplace_back(line.what);
  const auto ctrlD = std::find(common.begin(), common.end(), "Ctrl+D");
  ASSERT_NE(ctrlD, common.end());
  common.insert(ctrlD + 1, "Ctrl+P, Ctrl+Maj+P");
  EXPECT_EQ(desktop, common);
  const std::span<const HelpLine> shown = HelpSections(HelpProgram::Desktop)[0].lines;
  EXPECT_EQ(shown.size(), desktop.size());
  EXPECT_EQ(HelpSections()[0].lines.size() + 1, shown.size());
}

TEST(HelpText, LessonsAreTheExampleFiles) {
  std::set<std::string> files, listed;
  for (const auto& entry : std::filesystem::directory_iterator(VORN_EXAMPLES))
    if (entry.path().extension() == ".vrn") files.insert(entry.path().filename().string());
  for (const HelpSection& section : HelpSections())
    for (const HelpLine& line : section.lines)
      if (std::string(line.what).ends_with(".vrn")) listed.insert(line.what);
  EXPECT_EQ(listed, files);
  EXPECT_EQ(files.size(), 6u);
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
