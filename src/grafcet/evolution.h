// How the chart moves during a run, by the rules of the standard:
// - as the run starts, the initial steps are active, and only they;
// - a transition is enabled when all the steps before it are active (one
//   without a step before it always is), and cleared when it is enabled and
//   its receptivity is true;
// - every transition that can be cleared is cleared at once, from the same
//   situation;
// - clearing deactivates the steps before and activates the steps after; a
//   step both deactivated and activated by the same clearing stays active
//   (it is not activated again: its count of time steps goes on and its
//   stored actions are not done again);
// - clearing is repeated until no transition can be cleared, the situation
//   stable, or at most MaxGrafcetClearings times;
// - only the stable situation's continuous and conditional actions feed
//   their pilots; a stored action is done as its step becomes active, also
//   on the way through a situation that is not stable.
// An edge (↑m, ↓m) compares a part's reading as the time step begins with
// the reading as the time step before began, and only the first clearing of
// a time step can see it. "t/X3/5" holds once step 3 has been active for 5
// time steps: the step that becomes active in time step k sees it in time
// step k + 5.
// A text that does not read (chart_check.h, the run refuses to start then)
// clears nothing and drives nothing; a name bound to no part reads 0 and
// drives nothing.
#pragma once

#include <cstdint>

#include "model/circuit.h"

namespace vorn {

inline constexpr int MaxGrafcetClearings = 100;

// The run state set back: the initial situation, its stored actions done,
// nothing fed yet. Returns the memories its stored actions changed (bit m - 1
// for memory m).
std::uint32_t StartGrafcet(Circuit& c);

// Keeps the parts' readings as they are now for the edges of the next time
// step: as the run's first cycle has begun.
void NoteGrafcetReadings(Circuit& c);

struct GrafcetEvolution {
  int clearings = 0;   // rounds of clearing done
  bool stable = true;  // false: a transition could still be cleared after the last round
  std::uint32_t memoriesChanged = 0;  // by stored actions: bit m - 1 for memory m
};

// One time step: the chart moves from the situation and the readings the last
// time step left, then the pilots its actions feed are noted for the
// propagation (GrafcetRunState::fed).
GrafcetEvolution EvolveGrafcet(Circuit& c);

// Whether the stable situation's actions feed the pilot of valve actuator `actuator`.
bool GrafcetFeeds(const Circuit& c, int actuator);

}  // namespace vorn
