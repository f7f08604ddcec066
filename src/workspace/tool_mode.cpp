#include "workspace/tool_mode.h"

#include <exception>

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
  Redraw(ws.circuit, ws.draw, false);
  ws.host->ShowStatus(White, "Vorn");
  ws.host->SetCursor(CursorShape::Arrow);
  SetDrawColor(ws.draw, Black);
  UpdateMenus(ws);
}

void CompleteChange(Workspace& ws, ChangeKind kind) {
  ws.history.Record(ws.circuit, kind);
}

ToolModeScope::ToolModeScope(Workspace& ws, ChangeKind kind)
    : ws_(ws), kind_(kind), failuresBefore_(std::uncaught_exceptions()) {
  ws.history.Adopt(ws.circuit, ws.app.CircuitModified);
  EnterToolMode(ws);
}

ToolModeScope::~ToolModeScope() noexcept(false) {
  if (std::uncaught_exceptions() == failuresBefore_) {
    CompleteChange(ws_, kind_);
    LeaveToolMode(ws_);
    return;
  }
  // What a failing tool changed stays undoable, if the history can take it.
  try {
    CompleteChange(ws_, kind_);
  } catch (...) {
  }
  try {
    LeaveToolMode(ws_);
  } catch (...) {
    ws_.app.ToolActive = false;
  }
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
