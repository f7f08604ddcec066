// The piston's positions, and the lengths of the cylinder symbol that more
// than the drawing relies on: the constructor's ports, the outline that
// follows the mouse, the sensing of the limit switches and the palette's
// check of a roller's place. Each length is used in the precision of the
// expression it appears in, so the fractional ones are extended-precision
// literals, as the drawing computes with them.
#pragma once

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

}  // namespace vorn
