// The clock of run mode: clicking it advances time by one step; its hands
// show the time of day.
#pragma once

#include "workspace/workspace.h"

namespace vorn {

// Centre of the clock in circuit units; it scales with the zoom but does not pan.
inline constexpr float ClockX = 20.0f;
inline constexpr float ClockY = 30.0f;
inline constexpr float ClockRadius = 20.0f;

// Draws the clock centred at (x, y) for the current time of day. Unless
// forced, nothing is drawn while the minute shown is still the current one.
void DrawClock(Workspace& ws, bool forced, float x, float y);

}  // namespace vorn
