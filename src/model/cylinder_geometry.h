// The piston's positions, and the lengths of the cylinder symbol that more
// than the drawing relies on: the constructor's ports, the outline that
// follows the mouse, and a roller's reach, which the sensing of the limit
// switches and the palette's check of a roller's place share. Each length is
// used in the precision of the expression it appears in, so the fractional
// ones are extended-precision literals, as the drawing computes with them.
#pragma once

#include <cmath>

namespace vorn {

// The piston's position: 2 with the rod in, then one more per step, 9 with the
// rod out.
inline constexpr int RodInPosition = 2;
inline constexpr int RodOutPosition = 9;

// From the cap end (the origin) to the rod-end wall.
inline constexpr int CylinderBodyLength = 156;
// One step of the piston, which is also the piston's width and the rod end's.
inline constexpr long double PistonStep = 15.6L;
// How far the right edge of the rod end lies beyond the rod-end wall with the
// piston at step 1; each step adds PistonStep.
inline constexpr long double RodEndReach = 31.2L;

// The right edge of the rod end along x, for a cylinder whose origin is at x
// and whose piston is at step p.
inline long double RodEndX(float x, int p) {
  return (p - 1) * PistonStep + x + CylinderBodyLength + RodEndReach;
}

// A rod end passes over a roller with origin y-coordinate ey only when the
// roller sits below the axis of the cylinder at cy, by less than 40 units.
inline bool RollerBelowRod(float cy, float ey) {
  const long double below = static_cast<long double>(cy) - ey;
  return below < 0 && std::fabs(below) < 40;
}

// True when a roller switch with origin (ex, ey) is touched by the rod end of
// the cylinder with origin (cx, cy) at piston step p: its distance along x,
// rounded to whole units with halves to even, is at most 10.5.
inline bool RollerTouched(float cx, float cy, int p, float ex, float ey) {
  if (std::nearbyint(std::fabs(RodEndX(cx, p) - ex)) >= 11) return false;
  return RollerBelowRod(cy, ey);
}

// Whether a roller with origin (ex, ey) lies anywhere along the stroke of
// the cylinder with origin (cx, cy), 13 units to spare at either end: where
// the palette expects a limit switch to be placed.
inline bool RollerAlongStroke(float cx, float cy, float ex, float ey) {
  const long double x = ex;
  return RodEndX(cx, 1) - 13 < x && x < cx + 140.4L + CylinderBodyLength + RodEndReach + 13 &&
         RollerBelowRod(cy, ey);
}

}  // namespace vorn
