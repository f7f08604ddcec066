// "Exécuter": running the circuit step by step on the drawing.
#pragma once

#include <string_view>

#include "app/workspace.h"
#include "edit/pick.h"

namespace vorn {

// Shown on lime at the top of every cycle; it ends with one blank.
inline constexpr std::string_view RunPrompt =
    "<Exécuter>   Clic ou appui prolongé sur l'horloge pour faire écouler le temps                "
    "Bouton Gauche  :  Action           Bouton Droit : Retour ";
inline constexpr Rgb RunStatusColour = 0x00FF00;
inline constexpr Rgb RunMarkerColour = 0x008000;

// Operates the devices the user clicks and advances time at each click on
// the clock, until the user cancels.
void RunMode(Workspace& ws);

// What a left click in run mode does with what it picked. A valve or a control
// element is operated at once and false is returned; anything else is the
// clock: time advances one step and true is returned. Headless runs call this
// with the picks they are given, so they go the same way as the mouse.
bool ApplyRunClick(Workspace& ws, PickResult picked);

// A click on a valve: only a valve worked by hand, with a push button against
// a spring or a detent, changes over; the others ignore the click.
void OperateValve(Circuit& c, DrawState& d, int valve);

// One time step: the propagation, every line in the colour of its new state,
// then the cylinders move.
void TimeStep(Workspace& ws);

}  // namespace vorn
