// The table of menu commands, as every platform's menu and the help read it:
// each command has one row, the "Fichier" menu comes before the rows placed
// in it, and the help lists the menu's keys in their place among its own.
#include "commands/command_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commands/help_text.h"

namespace vorn {
namespace {

TEST(CommandTable, EveryCommandHasOneRowAndOnlyTheSpacersRepeat) {
  // ShowAbout is the last command.
  for (int value = 0; value <= static_cast<int>(CommandId::ShowAbout); ++value) {
    const auto id = static_cast<CommandId>(value);
    const auto rows = std::ranges::count(MenuCommandTable, id, &MenuCommand::id);
    if (id == CommandId::Spacer) {
      EXPECT_EQ(rows, 3);
    } else {
      EXPECT_EQ(rows, 1) << "command " << value;
    }
  }
}

TEST(CommandTable, TheFileMenuComesBeforeTheRowsPlacedInIt) {
  const auto menu = std::ranges::find(MenuCommandTable, CommandId::FileMenu, &MenuCommand::id);
  ASSERT_NE(menu, std::end(MenuCommandTable));
  EXPECT_EQ(menu->place, MenuPlace::Bar);
  for (auto row = std::begin(MenuCommandTable); row != menu; ++row)
    EXPECT_NE(row->place, MenuPlace::FileMenu) << row->caption;
}

TEST(CommandTable, HelpListsTheMenuKeysBetweenItsOwn) {
  std::vector<std::string> keys;
  for (const HelpLine& line : HelpKeys()) keys.emplace_back(line.what);
  EXPECT_EQ(keys, (std::vector<std::string>{"Échap", "Ctrl+Z", "Ctrl+Y, Ctrl+Maj+Z", "Ctrl+D",
                                            "Ctrl et + (pavé numérique)",
                                            "Ctrl et - (pavé numérique)", "F1"}));
  EXPECT_STREQ(HelpKeys()[4].meaning, "Loupe + : agrandit le dessin");
  EXPECT_STREQ(HelpKeys()[5].meaning, "Loupe - : réduit le dessin");
}

}  // namespace
}  // namespace vorn
