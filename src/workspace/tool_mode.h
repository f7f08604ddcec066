// The command modes that bracket every tool, the menu gating that goes with
// them, the wait that every tool loop shares, and the end of each change a
// tool makes.
#pragma once

#include <cstdint>
#include <functional>

#include "workspace/history.h"
#include "workspace/workspace.h"

namespace vorn {

// Starts a tool: the gated menu items go grey and "Retour" comes alive.
void EnterToolMode(Workspace& ws);
// Ends a tool and puts the window back in its idle look, whatever the tool
// left behind: full redraw, "Vorn" on white, arrow cursor, black pen. The
// menus come back even when the idle look cannot be put back.
void LeaveToolMode(Workspace& ws);
void UpdateMenus(Workspace& ws);

// Ends one change of the circuit that a tool completed: a new step of the
// history when the records differ from the state before it, nothing when the
// tool put everything back. A tool that makes several changes in one use
// (several erasures, several moves, several lines) calls it after each one.
void CompleteChange(Workspace& ws, ChangeKind kind);

// Runs `tool` from start to end: EnterToolMode before it and LeaveToolMode
// after it, also when it fails, so the window is never left gated behind a
// tool that is gone. A command that changes the circuit runs its tool through
// this, the one place where the circuit before and after the command can be
// seen: the circuit as the tool begins is the state the history shows, and
// whatever the tool changed and did not complete itself is completed as one
// change of `kind` as it ends. A failure of the tool, or else of its end, is
// passed on once the tool is left; what a failing tool changed stays
// undoable if the history can take it.
void RunTool(Workspace& ws, ChangeKind kind, const std::function<void()>& tool);

// Waits for the user the way every tool loop does: forgets earlier clicks,
// then processes window events until a button was pressed, a button flag is
// set or the mouse is no longer at (x, y). The caller then looks at
// LeftButton, RightButton and the position. A press counts as its click even
// when its release was processed in the same batch of events.
void WaitForInput(Workspace& ws, std::int16_t x, std::int16_t y);
// The same from the mouse's current position.
void WaitForInput(Workspace& ws);

}  // namespace vorn
