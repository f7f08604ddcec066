// Undo and redo, the keys of the main window while no tool runs: each puts
// back a whole state of the circuit, redraws it and names the step in the
// status panel for a moment.
#pragma once

#include <string_view>

#include "workspace/workspace.h"

namespace vorn {

inline constexpr std::string_view UndoneStatus = "Annulé : ";
inline constexpr std::string_view RedoneStatus = "Rétabli : ";
// How long the status panel names the step before it shows "Vorn" again.
inline constexpr int HistoryStatusMs = 600;

// Ctrl+Z: the circuit as it was before the last change. Does nothing while a
// tool runs or when there is nothing to undo.
void UndoChange(Workspace& ws);
// Ctrl+Y or Ctrl+Shift+Z: the circuit as it was after the change last undone.
// Does nothing while a tool runs or when there is nothing to redo.
void RedoChange(Workspace& ws);

}  // namespace vorn
