#include "workspace/tool_mode.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

// A host whose status panel fails, as a platform short of memory might.
class FailingStatusHost : public ScriptedHost {
 public:
  using ScriptedHost::ScriptedHost;
  void ShowStatus(Rgb colour, std::string_view text) override {
    if (fails) throw std::runtime_error("status");
    ScriptedHost::ShowStatus(colour, text);
  }
  bool fails = false;
};

TEST(RunTool, TheToolIsLeftAndItsChangeKeptWhateverFails) {
  struct Case {
    const char* what;
    bool toolFails, leavingFails;
    std::string passedOn;  // the failure the command reports; empty for none
  };
  const Case cases[] = {
      {"nothing fails", false, false, ""},
      {"the tool fails", true, false, "tool"},
      {"leaving fails", false, true, "status"},
      {"both fail: the tool's failure is reported", true, true, "tool"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto ws = std::make_unique<Workspace>();
    FailingStatusHost host(ws->input);
    RecordingSurface surface;
    ws->host = &host;
    ws->draw.DrawSurface = &surface;
    ResetCircuit(ws->circuit);

    std::string passedOn;
    try {
      RunTool(*ws, ChangeKind::Component, [&] {
        AddPowerSource(ws->circuit, 100, 100);
        host.fails = c.leavingFails;
        if (c.toolFails) throw std::runtime_error("tool");
      });
    } catch (const std::runtime_error& e) {
      passedOn = e.what();
    }
    EXPECT_EQ(passedOn, c.passedOn);
    EXPECT_FALSE(ws->app.ToolActive);
    EXPECT_EQ(host.menuStates, (std::vector<bool>{true, false}));
    EXPECT_EQ(ws->history.UndoableSteps(), 1);
  }
}

}  // namespace
}  // namespace vorn::test
