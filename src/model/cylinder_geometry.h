// The lengths of the cylinder symbol that more than the drawing relies on:
// the constructor's ports, the outline that follows the mouse, the sensing of
// the limit switches and the palette's check of a roller's place. Each is
// used in the precision of the expression it appears in, so the fractional
// ones are extended-precision literals, as the drawing computes with them.
#pragma once

namespace vorn {

// From the cap end (the origin) to the rod-end wall.
inline constexpr int CylinderBodyLength = 156;
// One step of the piston, which is also the piston's width and the rod end's.
inline constexpr long double PistonStep = 15.6L;
// How far the right edge of the rod end lies beyond the rod-end wall with the
// piston at step 1; each step adds PistonStep.
inline constexpr long double RodEndReach = 31.2L;

}  // namespace vorn
