#include "render/flow_pieces.h"

namespace vorn::symbol {

namespace {

// At size 1: the arcs bulge towards the line from centres this far from it,
// and span 112 degrees of their circle, 10 units along the line and 1.5
// from it.
constexpr Ext ArcRadius = 6;
constexpr Ext ArcCentre = 7.5L;
constexpr float ArcHalfAngle = 56;

// The seat's legs open this far either side of the line; the ball's radius.
constexpr Ext SeatHalfWidth = 3.2L;
constexpr Ext BallRadius = 2.5L;

}  // namespace

void DrawThrottle(DrawState& d, Ext x, Ext y, Run run, Ext size) {
  const Ext k = size;
  const float r = F(ArcRadius * k);
  if (run == Run::Across) {
    DrawArc(d, F(x), F(y - ArcCentre * k), 270 - ArcHalfAngle, 270 + ArcHalfAngle, r);
    DrawArc(d, F(x), F(y + ArcCentre * k), 90 - ArcHalfAngle, 90 + ArcHalfAngle, r);
  } else {
    DrawArc(d, F(x - ArcCentre * k), F(y), -ArcHalfAngle, ArcHalfAngle, r);
    DrawArc(d, F(x + ArcCentre * k), F(y), 180 - ArcHalfAngle, 180 + ArcHalfAngle, r);
  }
  // The arrow rises to the right whichever way the line runs; the two
  // strokes of its head leave its point 25 degrees either side of its shaft.
  const Ext tipX = x + 5.5L * k, tipY = y - 6.5L * k;
  Line(d, x - 5.5L * k, y + 6.5L * k, tipX, tipY);
  Line(d, tipX, tipY, tipX - 3.2L * k, tipY + 1.5L * k);
  Line(d, tipX, tipY, tipX - 0.9L * k, tipY + 3.4L * k);
}

void DrawCheckValve(DrawState& d, Ext x, Ext y, Ext ux, Ext uy, Ext size) {
  // The seat's point lies upstream of the free direction, its legs open
  // round the ball downstream.
  const Ext k = size;
  const Ext nx = -uy * SeatHalfWidth * k, ny = ux * SeatHalfWidth * k;
  const Ext px = x - ux * CheckValveReach * k, py = y - uy * CheckValveReach * k;
  const Ext mx = x + ux * 0.5L * k, my = y + uy * 0.5L * k;
  Line(d, px, py, mx + nx, my + ny);
  Line(d, px, py, mx - nx, my - ny);
  DrawCircle(d, F(x + ux * k), F(y + uy * k), F(BallRadius * k));
}

}  // namespace vorn::symbol
