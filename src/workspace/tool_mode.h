// The command modes that bracket every tool, the menu gating that goes with
// them, and the wait that every tool loop shares.
#pragma once

#include <cstdint>

#include "workspace/workspace.h"

namespace vorn {

// Starts a tool: the gated menu items go grey and "Retour" comes alive.
void EnterToolMode(Workspace& ws);
// Ends a tool and puts the window back in its idle look, whatever the tool
// left behind: full redraw, "Vorn" on white, arrow cursor, black pen.
void LeaveToolMode(Workspace& ws);
void UpdateMenus(Workspace& ws);

// A tool from start to end: EnterToolMode when the scope begins and
// LeaveToolMode when it ends, also when the tool ends with an exception, so
// the window is never left gated behind a tool that is gone. A command that
// changes the circuit runs inside one of these, the one place where the
// circuit before and after the command can be seen.
class ToolModeScope {
 public:
  explicit ToolModeScope(Workspace& ws);
  // LeaveToolMode's own failure is passed on, unless the tool's failure is
  // already on its way: that one is reported, and the tool counts as left.
  ~ToolModeScope() noexcept(false);
  ToolModeScope(const ToolModeScope&) = delete;
  ToolModeScope& operator=(const ToolModeScope&) = delete;

 private:
  Workspace& ws_;
  int failuresBefore_;  // exceptions already on their way when the tool began
};

// Waits for the user the way every tool loop does: forgets earlier clicks,
// then processes window events until a button was pressed, a button flag is
// set or the mouse is no longer at (x, y). The caller then looks at
// LeftButton, RightButton and the position. A press counts as its click even
// when its release was processed in the same batch of events.
void WaitForInput(Workspace& ws, std::int16_t x, std::int16_t y);
// The same from the mouse's current position.
void WaitForInput(Workspace& ws);

}  // namespace vorn
