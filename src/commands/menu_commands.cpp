#include "commands/menu_commands.h"

#include "edit/erase.h"
#include "edit/line_tool.h"
#include "edit/move.h"
#include "edit/palette.h"
#include "edit/place_text.h"
#include "run/run_mode.h"

namespace vorn {

void AddComponent(Workspace& ws) {
  // Set whether or not a component gets placed.
  ws.app.CircuitModified = true;
  ToolModeScope tool(ws, ChangeKind::Component);
  // Whatever the palette drew on, the tool ends on the drawing bitmap.
  DrawSurfaceScope bitmap(ws.draw, ws.draw.DrawSurface);
  NewComponent(ws);
}

void AddText(Workspace& ws) {
  ToolModeScope tool(ws, ChangeKind::Text);
  // A full table makes the command do nothing, without a message.
  if (ws.circuit.textLabel.count < limit::TextLabels) {
    ws.app.CircuitModified = true;
    PlaceText(ws);
  }
}

void EraseItems(Workspace& ws) {
  ToolModeScope tool(ws, ChangeKind::Erase);
  ws.app.CircuitModified = true;
  EraseComponents(ws);
}

void MoveItems(Workspace& ws) {
  ToolModeScope tool(ws, ChangeKind::Move);
  // Clears a right click left over from before, then moves until a cancel.
  MoveComponents(ws);
}

namespace {

// The line tools need a supply of their circuit to start from.
void LineCommand(Workspace& ws, bool power) {
  ToolModeScope tool(ws, ChangeKind::Line);
  const bool supplied =
      power ? ws.circuit.powerSource.count > 0 : ws.circuit.controlSource.count > 0;
  if (supplied) {
    ws.app.CircuitModified = true;
    DrawLines(ws, power);
  } else {
    ws.host->MessageBox(power ? NoPowerSupplyWarning : NoControlSupplyWarning, NoSupplyCaption,
                        MessageIcon::Exclamation);
  }
}

}  // namespace

void AddPowerLines(Workspace& ws) {
  LineCommand(ws, true);
}

void AddControlLines(Workspace& ws) {
  LineCommand(ws, false);
}

// The whole run, however many times the clock and the devices were clicked,
// is one step of the history.
void StartRun(Workspace& ws) {
  ToolModeScope tool(ws, ChangeKind::Run);
  RunMode(ws);
}

void StartRun(Workspace& ws, StepObserver& watcher) {
  ToolModeScope tool(ws, ChangeKind::Run);
  RunMode(ws, watcher);
}

void EndTool(Workspace& ws) {
  ws.input.RightButton = true;
}

}  // namespace vorn
