#include "workspace/tool_mode.h"

#include "render/primitives.h"
#include "render/redraw.h"

namespace vorn {

void UpdateMenus(Workspace& ws) {
  ws.host->UpdateMenus(ws.app.ToolActive);
}

void EnterToolMode(Workspace& ws) {
  ws.app.ToolActive = true;
  UpdateMenus(ws);
}

void LeaveToolMode(Workspace& ws) {
  ws.app.ToolActive = false;
  try {
    Redraw(ws.circuit, ws.draw, false);
    ws.host->ShowStatus(White, "Vorn");
    ws.host->SetCursor(CursorShape::Arrow);
    SetDrawColor(ws.draw, Black);
  } catch (...) {
    UpdateMenus(ws);
    throw;
  }
  UpdateMenus(ws);
}

void CompleteChange(Workspace& ws, ChangeKind kind) {
  ws.history.Record(ws.circuit, kind);
}

namespace {

// The end of a tool that failed, which must not fail in turn: the failure
// on its way is the one reported.
void AbandonTool(Workspace& ws, ChangeKind kind) noexcept {
  try {
    CompleteChange(ws, kind);
  } catch (...) {
  }
  try {
    LeaveToolMode(ws);
  } catch (...) {
    // LeaveToolMode has let the tool go before anything that can fail.
  }
}

}  // namespace

void RunTool(Workspace& ws, ChangeKind kind, const std::function<void()>& tool) {
  ws.history.Adopt(ws.circuit, ws.app.CircuitModified);
  EnterToolMode(ws);
  try {
    tool();
    CompleteChange(ws, kind);
  } catch (...) {
    AbandonTool(ws, kind);
    throw;
  }
  LeaveToolMode(ws);
}

void WaitForInput(Workspace& ws, std::int16_t x, std::int16_t y) {
  InputState& in = ws.input;
  BeginWait(in);
  while (NothingToReport(in, x, y)) ws.host->ProcessEvents();
  EndWait(in);
}

void WaitForInput(Workspace& ws) {
  WaitForInput(ws, ws.input.MouseX, ws.input.MouseY);
}

}  // namespace vorn
