// The memory cell: a box split by a dash-dot line, with a marker in the half
// that holds the stored state.
#include "render/primitives.h"
#include "render/redraw.h"
#include "render/symbol_geometry.h"

namespace vorn {

// Coordinates are formed in extended precision from the single-precision
// record fields and handed to the primitives in single precision.
using namespace symbol;

void DrawMemory(const Circuit& c, DrawState& d, int index, Rgb colour, bool blackAndWhite) {
  const Memory& m = c.memory[index];
  const Ext X = m.x, Y = m.y;
  BeginGroup(d);
  SetDrawColor(d, colour);
  const Rgb dot = colour == White ? White : Magenta;

  DrawRect(d, F(X - 28.8L), m.y, F(X + 28.8L), F(Y + 28.8L));
  DrawDashLine(d, F(X - 28.8L), F(Y + 14.4L), F(X + 28.8L), F(Y + 14.4L));
  DrawLine(d, F(X - 36), F(Y + 7.2L), F(X - 28.8L), F(Y + 7.2L));
  DrawLine(d, F(X + 36), F(Y + 7.2L), F(X + 28.8L), F(Y + 7.2L));
  DrawLine(d, F(X - 36), F(Y + 21.6L), F(X - 28.8L), F(Y + 21.6L));
  DrawLine(d, m.x, F(Y + 28.8L), m.x, F(Y + 36));

  if (!blackAndWhite) {
    for (int k = 1; k <= 4; ++k) FillDot(d, dot, m.pointX[k], m.pointY[k]);
  }
  // Both markers are painted every time, so redrawing after a state change
  // clears the old one without a full redraw.
  FillMarker(d, m.position == 1 ? Black : White, F(X + 14.4L), F(Y + 21.6L));
  FillMarker(d, m.position == 2 ? Black : White, F(X + 14.4L), F(Y + 7.2L));

  SetDrawColor(d, Black);
  EndGroup(d);
}

}  // namespace vorn
