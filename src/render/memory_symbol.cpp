// The memory cell: a box split by a dash-dot line, with a marker in the half
// that holds the stored state. A counter shares its record and its points:
// a box whose inputs are marked C (count) and R (reset), with its preset.
#include "model/part_extras.h"
#include "render/primitives.h"
#include "render/redraw.h"
#include "render/setting_text.h"
#include "render/symbol_geometry.h"

namespace vorn {

// Coordinates are formed in extended precision from the single-precision
// record fields and handed to the primitives in single precision.
using namespace symbol;

namespace {

// The count stands out from the inputs' letters.
constexpr Ext CountText = 11;

// What a memory and a counter share, each drawn in the order a memory draws
// it: the box, the stubs to the four points, the points' dots.
void DrawBox(DrawState& d, const Memory& m) {
  const Ext X = m.x;
  const Ext Y = m.y;
  DrawRect(d, F(X - 28.8L), m.y, F(X + 28.8L), F(Y + 28.8L));
}

void DrawStubs(DrawState& d, const Memory& m) {
  const Ext X = m.x, Y = m.y;
  DrawLine(d, F(X - 36), F(Y + 7.2L), F(X - 28.8L), F(Y + 7.2L));
  DrawLine(d, F(X + 36), F(Y + 7.2L), F(X + 28.8L), F(Y + 7.2L));
  DrawLine(d, F(X - 36), F(Y + 21.6L), F(X - 28.8L), F(Y + 21.6L));
  DrawLine(d, m.x, F(Y + 28.8L), m.x, F(Y + 36));
}

void DrawDots(DrawState& d, const Memory& m, Rgb colour) {
  const Rgb dot = colour == White ? White : Magenta;
  for (int k = 1; k <= 4; ++k) FillDot(d, dot, m.pointX[k], m.pointY[k]);
}

// The count input and the reset named in a column of their own; the count
// (or, outside a run, the preset alone) in the middle of the rest; during a
// run, a lamp by the output that is black while the output has the supply.
void DrawCounter(DrawState& d, const Memory& m, const MemoryExtras& extras, Rgb colour,
                 bool blackAndWhite, const ElementRunState* run) {
  const Ext X = m.x, Y = m.y;
  DrawBox(d, m);
  Line(d, X - 19.2L, Y, X - 19.2L, Y + 28.8L);
  DrawStubs(d, m);
  DrawSymbolText(d, X - 27, Y + 3, "C", SmallText);
  DrawSymbolText(d, X - 27, Y + 17, "R", SmallText);
  const std::string count = SettingText(extras.settings.value, run);
  DrawSymbolText(d, X + 4.8L - SymbolTextWidth(count, CountText) / 2, Y + 9, count, CountText);
  if (!blackAndWhite) DrawDots(d, m, colour);
  if (run) FillMarker(d, run->output && colour != White ? Black : White, F(X + 23), F(Y + 7.2L));
}

}  // namespace

void DrawMemory(const Circuit& c, DrawState& d, int index, Rgb colour, bool blackAndWhite,
                const ElementRunState* run) {
  const Memory& m = c.memory[index];
  const Ext X = m.x, Y = m.y;
  BeginGroup(d);
  SetDrawColor(d, colour);

  if (c.memory.Extra(index).kind == memorykind::Counter) {
    DrawCounter(d, m, c.memory.Extra(index), colour, blackAndWhite, run);
  } else {
    DrawBox(d, m);
    DrawDashLine(d, F(X - 28.8L), F(Y + 14.4L), F(X + 28.8L), F(Y + 14.4L));
    DrawStubs(d, m);
    if (!blackAndWhite) DrawDots(d, m, colour);
    // Both markers are painted every time, so redrawing after a state change
    // clears the old one without a full redraw.
    FillMarker(d, m.position == 1 ? Black : White, F(X + 14.4L), F(Y + 21.6L));
    FillMarker(d, m.position == 2 ? Black : White, F(X + 14.4L), F(Y + 7.2L));
  }

  SetDrawColor(d, Black);
  EndGroup(d);
}

}  // namespace vorn
