// The menu commands that start a tool, and "Retour", which ends it. Each one
// runs its tool inside a ToolModeScope: EnterToolMode before, LeaveToolMode
// after, also when the tool has nothing to do or fails, and each change the
// tool made as a step of the history.
#pragma once

#include <string_view>

#include "workspace/tool_mode.h"
#include "workspace/workspace.h"

namespace vorn {

class StepObserver;

inline constexpr std::string_view NoPowerSupplyWarning =
    "Il n'y a pas d'alimentation de puissance (rouge)";
inline constexpr std::string_view NoControlSupplyWarning =
    "Il n'y a pas d'alimentation de commande (violet)";
inline constexpr std::string_view NoSupplyCaption = " (pas) Vorn";

// "Nouveau Composant"
void Composant1Click(Workspace& ws);
// "Texte"
void Texte1Click(Workspace& ws);
// "Effacer"
void Efface(Workspace& ws);
// "Déplacer"
void Dplacer1Click(Workspace& ws);
// "Circuit de Puissance"
void Puissance1Click(Workspace& ws);
// "Circuit de Commande"
void Commande1Click(Workspace& ws);
// "Exécuter"
void Anime1Click(Workspace& ws);
// The same, with `watcher` hearing the run beside its drawing.
void Anime1Click(Workspace& ws, StepObserver& watcher);
// "Retour": ends the running tool like a right click.
void sortir1Click(Workspace& ws);

}  // namespace vorn
