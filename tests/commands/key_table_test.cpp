// The table of keys that the window and the page both consult: which row a
// key is, with which modifiers, on which program, and when the row acts.
#include "commands/key_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "commands/commands_fixture.h"

namespace vorn::test {
namespace {

KeyStroke Character(char c, std::uint8_t modifiers = keymod::Ctrl, bool keypad = false) {
  return {KeyCode::Character, c, keypad, modifiers};
}
KeyStroke Named(KeyCode code, std::uint8_t modifiers = keymod::None, bool keypad = false) {
  return {code, 0, keypad, modifiers};
}

TEST(KeyTable, EachKeyFindsItsCommand) {
  using namespace keymod;
  struct Case {
    const char* what;
    KeyStroke stroke;
    std::optional<CommandId> desktop;
    std::optional<CommandId> page;
  };
  const std::optional<CommandId> none;
  const Case cases[] = {
      {"Escape, whatever is held", Named(KeyCode::Escape, Ctrl | Alt), CommandId::EscapeKey,
       CommandId::EscapeKey},
      {"Ctrl+Z", Character('Z'), CommandId::UndoChange, CommandId::UndoChange},
      {"Ctrl+Shift+Z", Character('Z', Ctrl | Shift), CommandId::RedoChange, CommandId::RedoChange},
      {"Ctrl+Alt+Z is no key", Character('Z', Ctrl | Alt), none, none},
      {"Ctrl+Y", Character('Y'), CommandId::RedoChange, CommandId::RedoChange},
      {"Ctrl+S", Character('S'), CommandId::SaveCircuit, CommandId::SaveCircuit},
      {"Ctrl+Shift+S is no key", Character('S', Ctrl | Shift), none, none},
      {"Ctrl+O", Character('O'), CommandId::OpenCircuit, CommandId::OpenCircuit},
      {"Ctrl+D", Character('D'), CommandId::ToggleDiagram, CommandId::ToggleDiagram},
      {"Ctrl+P", Character('P'), CommandId::PrintSheet, CommandId::PrintSheet},
      {"Ctrl+Shift+P", Character('P', Ctrl | Shift), CommandId::PrintSheetOwnPage,
       CommandId::PrintSheetOwnPage},
      {"Ctrl and the keypad's +", Character('+', Ctrl, true), CommandId::ZoomIn, CommandId::ZoomIn},
      {"with Shift too", Character('+', Ctrl | Shift, true), CommandId::ZoomIn, CommandId::ZoomIn},
      {"Ctrl and the main +", Character('+', Ctrl | Shift), CommandId::ZoomIn, CommandId::ZoomIn},
      {"Ctrl and the = under it", Character('='), CommandId::ZoomIn, CommandId::ZoomIn},
      {"Ctrl+Alt and the main + is no key", Character('+', Ctrl | Alt), none, none},
      {"+ alone is no key", Character('+', None, true), none, none},
      {"Ctrl and the keypad's -", Character('-', Ctrl, true), CommandId::ZoomOut,
       CommandId::ZoomOut},
      {"Ctrl and the main -", Character('-'), CommandId::ZoomOut, CommandId::ZoomOut},
      {"Tab", Named(KeyCode::Tab), CommandId::MarkNextDevice, CommandId::MarkNextDevice},
      {"Shift+Tab", Named(KeyCode::Tab, Shift), CommandId::MarkPreviousDevice,
       CommandId::MarkPreviousDevice},
      {"Ctrl+Tab is no key", Named(KeyCode::Tab, Ctrl), none, none},
      {"Space", Named(KeyCode::Space), CommandId::ClickMarkedDevice, CommandId::ClickMarkedDevice},
      {"Enter of the keypad", Named(KeyCode::Enter, None, true), CommandId::ClickMarkedDevice,
       CommandId::ClickMarkedDevice},
      {"F1", Named(KeyCode::F1), CommandId::ToggleHelp, CommandId::ToggleHelp},
      {"Shift+F1 is no key", Named(KeyCode::F1, Shift), none, none},
      {"Ctrl+B", Character('B'), CommandId::ToggleLibrary, CommandId::ToggleLibrary},
      {"Ctrl+G", Character('G'), CommandId::ToggleGrafcet, CommandId::ToggleGrafcet},
      {"Ctrl+Shift+G is no key", Character('G', Ctrl | Shift), none, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (Platform program : {Platform::Desktop, Platform::Page}) {
      const KeyRow* row = FindKey(c.stroke, program);
      const std::optional<CommandId> expected = program == Platform::Desktop ? c.desktop : c.page;
      ASSERT_EQ(row != nullptr, expected.has_value());
      if (row) {
        EXPECT_EQ(row->command, *expected);
      }
    }
  }
}

// The keys of the menu's commands run its items; the others run a function
// of the workspace, or are the platform's own.
TEST(KeyTable, EveryRowRunsSomething) {
  for (const KeyRow& row : KeyTable()) {
    SCOPED_TRACE(IndexOfKeyRow(row));
    const bool platformsOwn =
        row.command == CommandId::ToggleDiagram || row.command == CommandId::ToggleHelp ||
        row.command == CommandId::ToggleLibrary || row.command == CommandId::ToggleGrafcet ||
        row.command == CommandId::PrintSheet || row.command == CommandId::PrintSheetOwnPage;
    EXPECT_EQ(MenuItemOf(row) != nullptr || row.run != nullptr || platformsOwn, true);
    EXPECT_EQ(KeyRowAt(IndexOfKeyRow(row)), &row);
  }
  EXPECT_EQ(MenuItemOf(*FindKey(Character('O'), Platform::Page))->caption,
            std::string("Ouvrir..."));
  EXPECT_EQ(KeyRowAt(-1), nullptr);
  EXPECT_EQ(KeyRowAt(static_cast<int>(KeyTable().size())), nullptr);
}

using KeyActsTest = CommandsTest;

TEST_F(KeyActsTest, ARowActsAtAnyTimeWhileNoToolRunsOrWhileRunModeWaits) {
  const KeyRow& escape = *FindKey(Named(KeyCode::Escape), Platform::Desktop);
  const KeyRow& save = *FindKey(Character('S'), Platform::Desktop);
  const KeyRow& tab = *FindKey(Named(KeyCode::Tab), Platform::Desktop);
  struct Case {
    const char* what;
    bool toolActive, runWaiting;
    bool escapeActs, saveActs, tabActs;
  };
  const Case cases[] = {
      {"no tool", false, false, true, true, false},
      {"a tool", true, false, true, false, false},
      {"run mode waits for a click", true, true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ws.app.ToolActive = c.toolActive;
    ws.input.RunPickActive = c.runWaiting;
    EXPECT_EQ(KeyActs(escape, ws), c.escapeActs);
    EXPECT_EQ(KeyActs(save, ws), c.saveActs);
    EXPECT_EQ(KeyActs(tab, ws), c.tabActs);
  }
  // What the run keys record, for run mode's wait to take.
  for (const auto& [stroke, key] : {std::pair{Named(KeyCode::Tab), RunKey::Next},
                                    std::pair{Named(KeyCode::Tab, keymod::Shift), RunKey::Previous},
                                    std::pair{Named(KeyCode::Space), RunKey::Click},
                                    std::pair{Named(KeyCode::Enter), RunKey::Click}}) {
    ws.input.PendingRunKey = RunKey::None;
    FindKey(stroke, Platform::Page)->run(ws);
    EXPECT_EQ(ws.input.PendingRunKey, key);
  }
}

}  // namespace
}  // namespace vorn::test
