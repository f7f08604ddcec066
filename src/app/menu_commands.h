// The menu commands that start a tool. Each one brackets its tool with
// EnterToolMode and LeaveToolMode, also when the tool has nothing to do.
// "Retour", "Noir et blanc" and "Couleur" live with the command modes in
// app/tool_mode.h.
#pragma once

#include <string_view>

#include "app/tool_mode.h"
#include "app/workspace.h"

namespace vorn {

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

}  // namespace vorn
