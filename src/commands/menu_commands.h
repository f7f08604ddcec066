// The menu commands that start a tool, and "Retour", which ends it. Each one
// runs its tool through RunTool: EnterToolMode before, LeaveToolMode
// after, also when the tool has nothing to do or fails, and each change the
// tool made as a step of the history.
#pragma once

#include <string_view>

#include "workspace/tool_mode.h"
#include "workspace/workspace.h"

namespace vorn {

struct LibraryEntry;
class StepObserver;

inline constexpr std::string_view NoPowerSupplyWarning =
    "Il n'y a pas d'alimentation de puissance (rouge)";
inline constexpr std::string_view NoControlSupplyWarning =
    "Il n'y a pas d'alimentation de commande (violet)";
inline constexpr std::string_view NoSupplyCaption = " (pas) Vorn";

// "Nouveau Composant"
void AddComponent(Workspace& ws);
// The part chosen in the "Bibliothèque", placed as "Nouveau Composant" places
// it once its sample is picked, then, for a part with a setting, its
// "Propriétés" asked: one change for undo.
void AddLibraryEntry(Workspace& ws, const LibraryEntry& entry);
// "Texte"
void AddText(Workspace& ws);
// "Effacer"
void EraseItems(Workspace& ws);
// "Déplacer"
void MoveItems(Workspace& ws);
// "Circuit de Puissance"
void AddPowerLines(Workspace& ws);
// "Circuit de Commande"
void AddControlLines(Workspace& ws);
// "Exécuter"
void StartRun(Workspace& ws);
// The same, with `watcher` hearing the run beside its drawing.
void StartRun(Workspace& ws, StepObserver& watcher);
// "Retour": ends the running tool like a right click.
void EndTool(Workspace& ws);

}  // namespace vorn
