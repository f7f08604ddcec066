#include "commands/menu_commands.h"

#include <array>
#include <cstdint>

#include "commands/part_properties.h"
#include "edit/component_library.h"
#include "edit/erase.h"
#include "edit/line_tool.h"
#include "edit/move.h"
#include "edit/palette.h"
#include "edit/place_text.h"
#include "model/table_info.h"
#include "run/run_mode.h"

namespace vorn {

void AddComponent(Workspace& ws) {
  // Set whether or not a component gets placed.
  ws.app.CircuitModified = true;
  RunTool(ws, ChangeKind::Component, [&ws] {
    // Whatever the palette drew on, the tool ends on the drawing bitmap.
    DrawSurfaceScope bitmap(ws.draw, ws.draw.DrawSurface);
    NewComponent(ws);
  });
}

void AddLibraryEntry(Workspace& ws, const LibraryEntry& entry) {
  // As "Nouveau Composant": set whether or not a component gets placed.
  ws.app.CircuitModified = true;
  RunTool(ws, ChangeKind::Component, [&ws, &entry] {
    DrawSurfaceScope bitmap(ws.draw, ws.draw.DrawSurface);
    const std::array<std::int16_t, TableCount> before = CircuitCounts(ws.circuit);
    PlaceLibraryEntry(ws, entry);
    // A part with a setting is set as it is placed, in the same change.
    AskPropertiesOfPlacedPart(ws, before);
  });
}

void AddText(Workspace& ws) {
  RunTool(ws, ChangeKind::Text, [&ws] {
    // A full table makes the command do nothing, without a message.
    if (ws.circuit.textLabel.count < limit::TextLabels) {
      ws.app.CircuitModified = true;
      PlaceText(ws);
    }
  });
}

void EraseItems(Workspace& ws) {
  RunTool(ws, ChangeKind::Erase, [&ws] {
    ws.app.CircuitModified = true;
    EraseComponents(ws);
  });
}

void MoveItems(Workspace& ws) {
  // Clears a right click left over from before, then moves until a cancel.
  RunTool(ws, ChangeKind::Move, [&ws] { MoveComponents(ws); });
}

namespace {

// The line tools need a supply of their circuit to start from.
void LineCommand(Workspace& ws, bool power) {
  RunTool(ws, ChangeKind::Line, [&ws, power] {
    const bool supplied =
        power ? ws.circuit.powerSource.count > 0 : ws.circuit.controlSource.count > 0;
    if (supplied) {
      ws.app.CircuitModified = true;
      DrawLines(ws, power);
    } else {
      ws.host->MessageBox(power ? NoPowerSupplyWarning : NoControlSupplyWarning, NoSupplyCaption,
                          MessageIcon::Exclamation);
    }
  });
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
  RunTool(ws, ChangeKind::Run, [&ws] { RunMode(ws); });
}

void StartRun(Workspace& ws, StepObserver& watcher) {
  RunTool(ws, ChangeKind::Run, [&ws, &watcher] { RunMode(ws, watcher); });
}

void EndTool(Workspace& ws) {
  ws.input.RightButton = true;
}

}  // namespace vorn
