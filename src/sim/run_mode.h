// "Exécuter": running the circuit step by step on the drawing.
#pragma once

#include <string_view>

#include "app/workspace.h"
#include "edit/pick.h"
#include "render/primitives.h"

namespace vorn {

// Shown on lime at the top of every cycle; it ends with one blank.
inline constexpr std::string_view RunPrompt =
    "<Exécuter>   Clic ou appui prolongé sur l'horloge pour faire écouler le temps                "
    "Bouton Gauche  :  Action           Bouton Droit : Retour ";
inline constexpr Rgb RunStatusColour = 0x00FF00;
inline constexpr Rgb RunMarkerColour = Green;

// Operates the devices the user clicks and advances time at each click on
// the clock, until the user cancels.
void RunMode(Workspace& ws);

// The pieces of RunMode, which a headless run calls in the same order with
// the clicks it is given instead of the mouse's.
//
// Entering: the clock is drawn and the first cycle begins.
void EnterRunMode(Workspace& ws);
// The top of every cycle: the prompt, then the spring return and the sensing.
void BeginRunCycle(Workspace& ws);
// One left click on what the pick returned: a valve or a control element is
// operated at once; anything else is the clock, so time advances one step and
// the next cycle begins.
void RunClick(Workspace& ws, PickResult picked);
// Leaving: a full redraw and the idle status.
void LeaveRunMode(Workspace& ws);

// A click on a valve: only a valve worked by hand, with a push button against
// a spring or a detent, changes over; the others ignore the click.
void OperateValve(Circuit& c, DrawState& d, int valve);

// One time step: the propagation, every line in the colour of its new state,
// then the cylinders move.
void TimeStep(Workspace& ws);

}  // namespace vorn
