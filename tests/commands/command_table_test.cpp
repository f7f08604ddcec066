// The table of menu commands, as every platform's menu reads it: each command
// has one row, and the "Fichier" menu comes before the rows placed in it.
#include "commands/command_table.h"

#include <gtest/gtest.h>

#include <algorithm>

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

}  // namespace
}  // namespace vorn
