#include "commands/history_commands.h"

#include <optional>
#include <string>

#include "render/redraw.h"

namespace vorn {

namespace {

// The circuit is now the state the history shows.
void ShowState(Workspace& ws, std::string_view what, ChangeKind kind) {
  ws.app.CircuitModified = !ws.history.AtSaved();
  Redraw(ws.circuit, ws.draw, false);
  // Several quick presses of the key must not wait for one another.
  ws.host->ShowStatusForAMoment(White, std::string(what) + std::string(ChangeName(kind)),
                                HistoryStatusMs, "Vorn");
}

}  // namespace

void UndoChange(Workspace& ws) {
  if (ws.app.ToolActive) return;
  if (const std::optional<ChangeKind> undone = ws.history.Undo(ws.circuit))
    ShowState(ws, UndoneStatus, *undone);
}

void RedoChange(Workspace& ws) {
  if (ws.app.ToolActive) return;
  if (const std::optional<ChangeKind> redone = ws.history.Redo(ws.circuit))
    ShowState(ws, RedoneStatus, *redone);
}

}  // namespace vorn
