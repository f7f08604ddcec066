// The cylinder symbol, and the spring and exhaust that the valves share.
//
// Coordinates are formed in extended precision from the single-precision
// record fields, in the order written, and rounded to single precision only
// when they reach a primitive.
#include <cstdint>

#include "model/cylinder_geometry.h"
#include "render/kind_drawers.h"
#include "render/primitives.h"
#include "render/redraw.h"
#include "render/symbol_geometry.h"

namespace vorn {

namespace {

using namespace symbol;

// Left face of the piston at step p.
Ext PistonLeft(Ext X, int p) {
  return X + PistonStep * (p - 1);
}

// The part every kind shares: the piston at P, the rod leaving through the
// rod-end wall, and the two port stubs. Cushion marks have half-height L (0
// draws them as zero-size rectangles, which still count as SVG elements).
void DrawPistonAndRod(DrawState& d, Ext X, Ext Y, Ext P, Ext L) {
  SetPenStyle(d, PenStyle::Dot, 0);
  if (ShowsDrawingAids(d)) {
    // Where the rod end sits when fully extended (step 9) and retracted (step 2).
    Rect(d, X + CylinderBodyLength + 124.8L + PistonStep, Y - 7.2L,
         X + CylinderBodyLength + 124.8L + RodEndReach, Y + 7.2L);
    Rect(d, X + CylinderBodyLength + PistonStep + PistonStep, Y - 7.2L,
         X + CylinderBodyLength + PistonStep + RodEndReach, Y + 7.2L);
  }
  SetPenStyle(d, PenStyle::Solid, 0);

  Line(d, X + CylinderBodyLength, Y - 21, X + CylinderBodyLength, Y - 4.8L);
  Line(d, X + CylinderBodyLength, Y + 21, X + CylinderBodyLength, Y + 4.8L);
  Rect(d, P, Y - 21, P + PistonStep, Y + 21);
  Rect(d, P, Y - L, P - L / 5, Y + L);
  Rect(d, P + PistonStep, Y - L, P + PistonStep + L / 5, Y + L);
  Rect(d, P + PistonStep + L / 5, Y - 4.8L, P + 171.6L, Y + 4.8L);
  Rect(d, P + 171.6L, Y - 7.2L, P + 187.2L, Y + 7.2L);
  Line(d, X + 7.8L, Y + 21, X + 7.8L, Y + 30.6L);
  Line(d, X + 148.2L, Y + 21, X + 148.2L, Y + 30.6L);
}

void DrawClosedCapEnd(DrawState& d, Ext X, Ext Y) {
  Line(d, X, Y - 21, X, Y + 21);
}

// The cap end, the piston with its rod, then what the kind adds: a spring or
// a second rod, and an exhaust under one port.
void DrawKindParts(DrawState& d, const CylinderSymbolParts& parts, Ext X, Ext Y, int p) {
  // The step is kept in the record's 16-bit width, as if stored there for the drawing.
  const bool mirrored = parts.spring == CylinderSpring::CapSide;
  const Ext P = PistonLeft(X, mirrored ? static_cast<std::int16_t>(11 - p) : p);
  const Ext L = parts.cushioned ? 12 : 0;
  if (parts.secondRod) {
    Line(d, X, Y - 21, X, Y - 4.8L);
    Line(d, X, Y + 21, X, Y + 4.8L);
  } else {
    DrawClosedCapEnd(d, X, Y);
  }
  DrawPistonAndRod(d, X, Y, P, L);
  if (parts.spring == CylinderSpring::RodSide)
    DrawSpring(d, +1, F(P + PistonStep), F(Y), F(X + CylinderBodyLength), 28);
  if (parts.spring == CylinderSpring::CapSide)
    DrawSpring(d, +1, F(X), F(Y), F(X + PistonStep * (10 - p)), 28);
  if (parts.secondRod) {
    Rect(d, P - CylinderBodyLength, Y - 4.8L, parts.cushioned ? P - 2.4L : P, Y + 4.8L);
    Rect(d, P - 171.6L, Y - 7.2L, P - CylinderBodyLength, Y + 7.2L);
  }
  if (parts.exhaustPort == 1) DrawExhaust(d, F(X + 7.8L), F(Y + 30.6L));
  if (parts.exhaustPort == 2) DrawExhaust(d, F(X + 148.2L), F(Y + 30.6L));
}

}  // namespace

bool HasCylinderDrawer(std::uint8_t cylinderKind) {
  const CylinderKindInfo& kind = CylinderKindOf(cylinderKind);
  return &kind != &OtherCylinderKind && kind.symbol.drawn;
}

void DrawSpring(DrawState& d, int direction, float x0, float yc, float x1, float height) {
  float s = static_cast<float>((static_cast<Ext>(x1) - x0) / 3);
  if (direction == -1) s = -s;
  const Ext top = static_cast<Ext>(yc) - static_cast<Ext>(height) / 2;
  const Ext bottom = static_cast<Ext>(yc) + static_cast<Ext>(height) / 2;
  for (int i = 0; i < 3; ++i) {
    const Ext left = x0 + i * static_cast<Ext>(s);
    const Ext tip = x0 + (i + 0.5L) * s;
    const Ext right = x0 + (i + 1) * static_cast<Ext>(s);
    Line(d, left, top, tip, bottom);
    Line(d, tip, bottom, right, top);
  }
}

void DrawExhaust(DrawState& d, float x, float y) {
  const Ext X = x;
  const Ext Y = y;
  Line(d, X - 3.12L, Y, X + 3.12L, Y);
  Line(d, X - 3.12L, Y, X, Y + 5.304L);
  Line(d, X + 3.12L, Y, X, Y + 5.304L);
}

void DrawCylinder(const Circuit& c, DrawState& d, int index, Rgb colour, bool blackAndWhite) {
  const Cylinder& cyl = c.cylinder[index];
  const Ext X = cyl.x;
  const Ext Y = cyl.y;
  const int p = cyl.position;

  BeginGroup(d);
  SetDrawColor(d, blackAndWhite ? Black : colour);

  Line(d, X, Y + 21, X + CylinderBodyLength, Y + 21);
  Line(d, X, Y - 21, X + CylinderBodyLength, Y - 21);

  const CylinderKindInfo& kind = CylinderKindOf(cyl.kind);
  if (kind.symbol.drawn) DrawKindParts(d, kind.symbol, X, Y, p);

  if (!blackAndWhite) {
    const Rgb dot = colour == White ? White : Red;
    for (int k = 1; k <= 2; ++k)
      if (kind.portDots[static_cast<std::size_t>(k - 1)])
        FillDot(d, dot, cyl.pointX[k], cyl.pointY[k]);
  }

  // Unlike the other symbols, the cylinder leaves white behind.
  SetDrawColor(d, White);
  EndGroup(d);
}

}  // namespace vorn
