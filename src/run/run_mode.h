// "Exécuter": running the circuit step by step on the drawing.
#pragma once

#include <string_view>
#include <vector>

#include "edit/pick.h"
#include "render/primitives.h"
#include "sim/step_observer.h"
#include "workspace/workspace.h"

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
// The same, with `watcher` hearing what the simulation does after the drawing.
void RunMode(Workspace& ws, StepObserver& watcher);

// The pieces of RunMode, which a headless run calls in the same order with
// the clicks it is given instead of the mouse's. `view` hears what the
// simulation does: a RunView on the workspace, or that and another listener
// joined by an ObserverPair.
//
// Entering: the clock is drawn and the first cycle begins.
void EnterRunMode(Workspace& ws, StepObserver& view);
// One left click on what the pick returned: a valve or a control element is
// operated at once; anything else is the clock, so time advances one step and
// the next cycle begins.
void RunClick(Workspace& ws, StepObserver& view, PickResult picked);
// What the keyboard moves its marker over, in table order: the valves a
// click changes over, the push buttons and latching switches, then the clock.
std::vector<PickResult> KeyboardTargets(const Circuit& c);
// Leaving: a full redraw and the idle status.
void LeaveRunMode(Workspace& ws);

}  // namespace vorn
