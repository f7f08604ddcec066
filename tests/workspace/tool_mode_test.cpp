#include "workspace/tool_mode.h"

#include <gtest/gtest.h>

#include "commands/commands_fixture.h"
#include "commands/menu_commands.h"
#include "render/primitives.h"

namespace vorn::test {
namespace {

using ToolModeTest = CommandsTest;

TEST_F(ToolModeTest, EnterAndLeaveGateTheMenusAndRestoreTheIdleLook) {
  EnterToolMode(ws);
  EXPECT_TRUE(ws.app.ToolActive);
  EXPECT_EQ(host.menuStates, std::vector<bool>{true});
  EXPECT_FALSE(Redrawn());

  // What a tool might leave behind.
  SetDrawColor(ws.draw, Red);
  host.SetCursor(CursorShape::Hand);
  host.ShowStatus(0xC0C0C0, "<Texte>");
  surface.Clear();

  LeaveToolMode(ws);
  EXPECT_FALSE(ws.app.ToolActive);
  EXPECT_EQ(host.menuStates, (std::vector<bool>{true, false}));
  EXPECT_TRUE(Redrawn());
  ASSERT_FALSE(host.statuses.empty());
  EXPECT_EQ(host.statuses.back().colour, White);
  EXPECT_EQ(host.statuses.back().text, "Vorn");
  EXPECT_EQ(host.cursors.back(), CursorShape::Arrow);
  EXPECT_EQ(ws.draw.DrawColor, Black);
  EXPECT_EQ(surface.pen.colour, Black);
}

TEST_F(ToolModeTest, WaitEndsOnTheFirstClickMoveOrEscape) {
  struct Case {
    const char* what;
    std::function<void(ScriptedHost&)> script;
    int batches;  // event batches processed before the wait ends
    bool left, right;
  };
  const Case cases[] = {
      {"timer ticks do not end it", [](ScriptedHost& h) { h.Tick().Tick().Down(5, 5); }, 3, true,
       false},
      {"a move to the same place does not", [](ScriptedHost& h) { h.Move(0, 0).Move(7, 0); }, 2,
       false, false},
      {"escape", [](ScriptedHost& h) { h.Escape(); }, 1, false, true},
      {"right press", [](ScriptedHost& h) { h.Down(3, 4, MouseButton::Right); }, 1, false, true},
      // A middle press clears both flags and does not move: the wait goes on.
      {"middle press", [](ScriptedHost& h) { h.Down(0, 0, MouseButton::Middle).Escape(); }, 2,
       false, true},
      // A quick click whose release comes in the batch of its press still
      // counts, also where the mouse already was.
      {"left tap", [](ScriptedHost& h) { h.Tap(0, 0); }, 1, true, false},
      {"left tap elsewhere", [](ScriptedHost& h) { h.Tap(9, 2); }, 1, true, false},
      {"right tap", [](ScriptedHost& h) { h.Tap(0, 0, MouseButton::Right); }, 1, false, true},
      {"middle tap", [](ScriptedHost& h) { h.Tap(0, 0, MouseButton::Middle).Escape(); }, 2, false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ws.input = InputState{};
    host.processEventsCalls = 0;
    c.script(host);
    WaitForInput(ws);
    EXPECT_EQ(host.processEventsCalls, c.batches);
    EXPECT_EQ(ws.input.LeftButton, c.left);
    EXPECT_EQ(ws.input.RightButton, c.right);
    EXPECT_EQ(host.PendingEvents(), 0u);
  }
}

TEST_F(ToolModeTest, WaitForgetsAClickMadeBeforeIt) {
  // Escape while idle only sets the flag; the next wait clears it first.
  ws.input.RightButton = true;
  ws.input.LeftButton = true;
  // So is a quick click made while no tool waited.
  OnMouseDown(ws.input, MouseButton::Right, 0, 0);
  OnMouseUp(ws.input, MouseButton::Right);
  host.Tick().Click(10, 10);
  WaitForInput(ws);
  EXPECT_EQ(host.processEventsCalls, 2);
  EXPECT_TRUE(ws.input.LeftButton);
  EXPECT_FALSE(ws.input.RightButton);
}

TEST_F(ToolModeTest, RetourEndsAWaitLikeARightClick) {
  host.Do([this] { EndTool(ws); });
  WaitForInput(ws);
  EXPECT_TRUE(ws.input.RightButton);
}

}  // namespace
}  // namespace vorn::test
