// The directional-valve symbol: a row of 36 x 36 cells that slides with the
// valve's position, exhausts and port dots under the fixed ports, and the
// actuators with their pilot lines at both ends.
//
// Coordinates are formed in extended precision from the single-precision
// record fields, in the order written, and rounded to single precision only
// when they reach a primitive.
#include <array>
#include <cstddef>
#include <cstdint>

#include "render/flow_pieces.h"
#include "render/kind_drawers.h"
#include "render/primitives.h"
#include "render/redraw.h"
#include "render/symbol_geometry.h"

namespace vorn {

namespace {

using namespace symbol;

// --- the passages drawn inside a cell, at (x, y) ---

void ArrowUp(DrawState& d, Ext x, Ext y) {
  Line(d, x, y, x, y - 36);
  Line(d, x, y - 36, x - 1.8L, y - 28.8L);
  Line(d, x, y - 36, x + 1.8L, y - 28.8L);
}

void ArrowDown(DrawState& d, Ext x, Ext y) {
  Line(d, x, y, x, y - 36);
  Line(d, x, y, x - 1.8L, y - 7.2L);
  Line(d, x, y, x + 1.8L, y - 7.2L);
}

void BlockedFromBelow(DrawState& d, Ext x, Ext y) {
  Line(d, x, y, x, y - 7.2L);
  Line(d, x - 3.6L, y - 7.2L, x + 3.6L, y - 7.2L);
}

void BlockedFromAbove(DrawState& d, Ext x, Ext y) {
  Line(d, x, y, x, y + 7.2L);
  Line(d, x - 3.6L, y + 7.2L, x + 3.6L, y + 7.2L);
}

void LongDiagonalDown(DrawState& d, Ext x, Ext y) {
  Line(d, x, y, x + 21.6L, y + 36);
  Line(d, x + 21.6L, y + 36, x + 20.4L, y + 28.8L);
  Line(d, x + 21.6L, y + 36, x + 15.48L, y + 32.4L);
}

void LongDiagonalUp(DrawState& d, Ext x, Ext y) {
  Line(d, x, y, x + 21.6L, y - 36);
  Line(d, x + 21.6L, y - 36, x + 20.4L, y - 28.8L);
  Line(d, x + 21.6L, y - 36, x + 15.48L, y - 32.4L);
}

void ShortDiagonalUpRight(DrawState& d, Ext x, Ext y) {
  Line(d, x, y, x + 10.8L, y - 36);
  Line(d, x + 10.8L, y - 36, x + 12, y - 28.8L);
  Line(d, x + 10.8L, y - 36, x + 5.76L, y - 31.32L);
}

void ShortDiagonalUpLeft(DrawState& d, Ext x, Ext y) {
  Line(d, x, y, x - 10.8L, y - 36);
  Line(d, x - 10.8L, y - 36, x - 12, y - 28.8L);
  Line(d, x - 10.8L, y - 36, x - 5.76L, y - 31.32L);
}

// --- the cell patterns ---

// Named by the passages they show between the lower ports (the supply in
// the middle or on the left, the exhausts) and the upper ports (the outputs).
enum class Cell {
  Parallel,             // supply up to the left output, the right output down to the exhaust
  Crossed,              // supply to the right output, the left output to the exhaust
  SupplyToOutput,       // supply up to the output, the exhaust blocked
  OutputToExhaust,      // the supply blocked, the output down to the exhaust
  Open,                 // one passage up
  Closed,               // the passage blocked at both ends
  SupplyToLeftOutput,   // five ports: the right output to its exhaust, the left exhaust blocked
  SupplyToRightOutput,  // five ports: the left output to its exhaust, the right exhaust blocked
  AllClosed,            // four blocked ports
  OutputsToExhausts,    // both outputs vented, the supply blocked
};

// One cell with its left edge at x0: the square, then the passages.
void DrawCell(DrawState& d, Cell cell, Ext x0, Ext Y) {
  DrawRect(d, F(x0), F(Y - 18), F(x0 + 36), F(Y + 18));
  const Ext lower = Y + 18;
  const Ext upper = Y - 18;
  switch (cell) {
    case Cell::Parallel:
      ArrowUp(d, x0 + 7.2L, lower);
      ArrowDown(d, x0 + 28.8L, lower);
      break;
    case Cell::Crossed:
      LongDiagonalDown(d, x0 + 7.2L, upper);
      LongDiagonalUp(d, x0 + 7.2L, lower);
      break;
    case Cell::SupplyToOutput:
      ArrowUp(d, x0 + 7.2L, lower);
      BlockedFromBelow(d, x0 + 28.8L, lower);
      break;
    case Cell::OutputToExhaust:
      BlockedFromBelow(d, x0 + 7.2L, lower);
      LongDiagonalDown(d, x0 + 7.2L, upper);
      break;
    case Cell::Open:
      ArrowUp(d, x0 + 18, lower);
      break;
    case Cell::Closed:
      BlockedFromBelow(d, x0 + 18, lower);
      BlockedFromAbove(d, x0 + 18, upper);
      break;
    case Cell::SupplyToLeftOutput:
      ArrowDown(d, x0 + 28.8L, lower);
      BlockedFromBelow(d, x0 + 7.2L, lower);
      ShortDiagonalUpLeft(d, x0 + 18, lower);
      break;
    case Cell::SupplyToRightOutput:
      ArrowDown(d, x0 + 7.2L, lower);
      BlockedFromBelow(d, x0 + 28.8L, lower);
      ShortDiagonalUpRight(d, x0 + 18, lower);
      break;
    case Cell::AllClosed:
      BlockedFromBelow(d, x0 + 7.2L, lower);
      BlockedFromBelow(d, x0 + 28.8L, lower);
      BlockedFromAbove(d, x0 + 7.2L, upper);
      BlockedFromAbove(d, x0 + 28.8L, upper);
      break;
    case Cell::OutputsToExhausts:
      ArrowDown(d, x0 + 7.2L, lower);
      ArrowDown(d, x0 + 28.8L, lower);
      BlockedFromBelow(d, x0 + 18, lower);
      break;
  }
}

void DrawValveExhaust(DrawState& d, Ext xe, Ext Y) {
  Line(d, xe, Y + 18, xe, Y + 22.5L);
  DrawExhaust(d, F(xe), F(Y + 22.5L));
}

// A cell of the row and its place, 0 at rest; cell k has its left edge at
// X + S + 36 k.
struct PlacedCell {
  Cell cell;
  int k;
};

// An exhaust under the lower ports, at dx from the origin; one that belongs
// to the cells slides with them.
struct ValveExhaust {
  long double dx;
  bool slides;
};

// The cells of a valve type, one per position, in the order they are drawn,
// then its exhausts.
struct ValveCellsRow {
  std::uint8_t type;
  std::array<PlacedCell, 3> cells;
  std::array<ValveExhaust, 2> exhausts;
  int exhaustCount;
};

constexpr ValveExhaust FixedExhaust{64.8L, false};
constexpr ValveExhaust SecondFixedExhaust{43.2L, false};
constexpr ValveExhaust NoExhaust{0, false};

// A valve of a type not in this table draws no cells.
constexpr ValveCellsRow ValveCells[] = {
    {valvetype::ThreeTwo,
     {{{Cell::SupplyToOutput, 0}, {Cell::OutputToExhaust, 1}}},
     {FixedExhaust, NoExhaust},
     1},
    {valvetype::FourTwo, {{{Cell::Parallel, 0}, {Cell::Crossed, 1}}}, {FixedExhaust, NoExhaust}, 1},
    // Its exhausts belong to the cells and move with them.
    {valvetype::FiveTwo,
     {{{Cell::SupplyToLeftOutput, 0}, {Cell::SupplyToRightOutput, 1}}},
     {{{64.8L, true}, {43.2L, true}}},
     2},
    // Drawn right cell first.
    {valvetype::TwoTwoClosed, {{{Cell::Closed, 1}, {Cell::Open, 0}}}, {NoExhaust, NoExhaust}, 0},
    {valvetype::TwoTwoOpen, {{{Cell::Closed, 0}, {Cell::Open, 1}}}, {NoExhaust, NoExhaust}, 0},
    {valvetype::FourThree,
     {{{Cell::Parallel, 0}, {Cell::AllClosed, 1}, {Cell::Crossed, 2}}},
     {FixedExhaust, NoExhaust},
     1},
    {valvetype::FiveThree,
     {{{Cell::SupplyToLeftOutput, 0},
       {Cell::OutputsToExhausts, 1},
       {Cell::SupplyToRightOutput, 2}}},
     {FixedExhaust, SecondFixedExhaust},
     2},
};

// --- the parts the valve table holds that are not directional valves ---

// A one-way flow control inline between port 1 (under it) and port 4 (above
// it), its origin in its middle: the throttle on the line, and beside it, on
// a bypass, the check valve that lets the air from port 1 to port 4 freely,
// so that only the air coming back from port 4 is throttled; the whole in
// the dash-dot frame of a part made of parts. Its pieces are half as large
// again as a timer's, as it stands alone on a line.
constexpr Ext FlowPieceSize = 1.5L;

void DrawFlowControl(DrawState& d, Ext X, Ext Y) {
  const Ext bypass = X + 17;
  const Ext reach = CheckValveReach * FlowPieceSize;
  Line(d, X, Y + FlowControlPortReach, X, Y - FlowControlPortReach);
  DrawThrottle(d, X, Y, Run::Upright, FlowPieceSize);
  Line(d, X, Y + 14, bypass, Y + 14);
  Line(d, bypass, Y + 14, bypass, Y + reach);
  Line(d, bypass, Y - reach, bypass, Y - 14);
  Line(d, bypass, Y - 14, X, Y - 14);
  DrawCheckValve(d, bypass, Y, 0, -1, FlowPieceSize);
  DrawDashLine(d, F(X - 13), F(Y - 19), F(X - 13), F(Y + 19));
  DrawDashLine(d, F(X + 24), F(Y - 19), F(X + 24), F(Y + 19));
  DrawDashLine(d, F(X - 13), F(Y - 19), F(X + 24), F(Y - 19));
  DrawDashLine(d, F(X - 13), F(Y + 19), F(X + 24), F(Y + 19));
}

// The types drawn by a symbol of their own instead of cells, which never move.
struct OwnSymbolRow {
  std::uint8_t type;
  void (*draw)(DrawState&, Ext X, Ext Y);
};

constexpr OwnSymbolRow OwnSymbols[] = {
    {valvetype::FlowControl, DrawFlowControl},
};

void DrawCellsAndExhausts(DrawState& d, std::uint8_t valveType, Ext X, Ext S, Ext Y) {
  for (const OwnSymbolRow& row : OwnSymbols) {
    if (row.type != valveType) continue;
    row.draw(d, X, Y);
    return;
  }
  for (const ValveCellsRow& row : ValveCells) {
    if (row.type != valveType) continue;
    for (int i = 0; i < ValveTypeOf(row.type).positions; ++i) {
      const PlacedCell& c = row.cells[static_cast<std::size_t>(i)];
      DrawCell(d, c.cell, X + S + 36 * c.k, Y);
    }
    for (int i = 0; i < row.exhaustCount; ++i) {
      const ValveExhaust& e = row.exhausts[static_cast<std::size_t>(i)];
      DrawValveExhaust(d, e.slides ? X + e.dx + S : X + e.dx, Y);
    }
    return;
  }
}

// The red squares over the pneumatic ports that the type uses, the ports a
// power line may take.
void DrawPortDots(DrawState& d, const Valve& v, Rgb dot) {
  for (int k = 1; k <= 5; ++k)
    if (ValvePortOffered(v.valveType, k)) FillDot(d, dot, v.pointX[k], v.pointY[k]);
}

// One actuator, shifted with the cells by S.
void DrawValveActuator(const Circuit& c, DrawState& d, int a, Rgb colour, bool blackAndWhite,
                       Ext S) {
  // The index comes from the valve record; one that names no actuator draws nothing.
  if (a < 1 || a > c.valveActuator.count) return;
  const ValveActuator& act = c.valveActuator[a];
  SetDrawColor(d, blackAndWhite ? Black : colour);
  const Ext AX = act.x + S;
  const Ext AY = act.y;
  switch (act.kind) {
    case actuatorkind::PushButton:  // a stem ending in a half-round knob
      Line(d, AX, AY - 5.25L, AX - 26, AY - 5.25L);
      Line(d, AX, AY + 5.25L, AX - 26, AY + 5.25L);
      Line(d, AX - 26, AY - 7, AX - 26, AY + 7);
      DrawArc(d, F(AX - 26), F(AY), 90, 270, 7);
      break;
    case actuatorkind::Spring:  // long at rest, compressed when switched
      DrawSpring(d, +1, F(AX), F(AY), F(act.position == 1 ? AX + 36 : AX + 9), 10.5f);
      break;
    case actuatorkind::LeftPilot:  // its triangle pointing at the valve
      DrawRect(d, F(AX - 18), F(AY - 6), F(AX), F(AY + 6));
      Line(d, AX - 18, AY - 6, AX - 12, AY);
      Line(d, AX - 18, AY + 6, AX - 12, AY);
      break;
    case actuatorkind::RightPilot:
      DrawRect(d, F(AX + 18), F(AY - 6), F(AX), F(AY + 6));
      Line(d, AX + 18, AY - 6, AX + 12, AY);
      Line(d, AX + 18, AY + 6, AX + 12, AY);
      break;
    case actuatorkind::Detent:  // a bar open towards the valve, two notches on top
      Line(d, AX, AY + 2.88L, AX + 23.04L, AY + 2.88L);
      Line(d, AX + 23.04L, AY + 2.88L, AX + 23.04L, AY - 2.88L);
      Line(d, AX + 23.04L, AY - 2.88L, AX + 17.28L, AY - 2.88L);
      Line(d, AX + 14.4L, AY, AX + 17.28L, AY - 2.88L);
      Line(d, AX + 14.4L, AY, AX + 11.52L, AY - 2.88L);
      Line(d, AX + 8.64L, AY, AX + 11.52L, AY - 2.88L);
      Line(d, AX + 8.64L, AY, AX + 5.76L, AY - 2.88L);
      Line(d, AX, AY - 2.88L, AX + 5.76L, AY - 2.88L);
      break;
    default:  // codes 1, 3 and anything else: no symbol
      break;
  }
  SetDrawColor(d, Black);
}

// How far the row of cells is shifted for a position; positions outside
// 1 .. 3 leave it at rest.
Ext CellShift(std::uint8_t position) {
  switch (position) {
    case 2:
      return 36;
    case 3:
      return -36;
    default:
      return 0;
  }
}

}  // namespace

bool HasValveCells(std::uint8_t valveType) {
  for (const ValveCellsRow& row : ValveCells)
    if (row.type == valveType) return true;
  for (const OwnSymbolRow& row : OwnSymbols)
    if (row.type == valveType) return true;
  return false;
}

void DrawValve(const Circuit& c, DrawState& d, int index, Rgb colour, bool blackAndWhite) {
  const Valve& v = c.valve[index];
  const Ext X = v.x;
  const Ext Y = v.y;
  const bool threePosition = IsThreePositionValve(v.valveType);

  BeginGroup(d);
  SetDrawColor(d, colour);
  const Ext S = CellShift(v.position);

  DrawCellsAndExhausts(d, v.valveType, X, S, Y);

  if (!blackAndWhite) DrawPortDots(d, v, colour == White ? White : Red);

  // The pilot lines join the fixed pilot points to the sliding actuators.
  const Rgb pilot = colour == White ? White : Magenta;
  SetDrawColor(d, blackAndWhite ? Black : pilot);
  const Ext left = v.pointX[-1];
  const Ext right = v.pointX[0];
  if (IsPilot(v.leftActuatorKind)) {
    if (threePosition)
      Line(d, left, Y, left + S + 36, Y);
    else
      Line(d, left, Y, left + S, Y);
  }
  if (IsPilot(v.rightActuatorKind)) {
    if (threePosition)
      Line(d, right + S - 36, Y, right, Y);
    else
      Line(d, right - S, Y, right - 36, Y);
  }
  if (!blackAndWhite) {
    if (IsPilot(v.leftActuatorKind)) FillDot(d, pilot, v.pointX[-1], v.pointY[-1]);
    if (IsPilot(v.rightActuatorKind)) FillDot(d, pilot, v.pointX[0], v.pointY[0]);
  }

  DrawValveActuator(c, d, v.leftActuator, colour, blackAndWhite, S);
  DrawValveActuator(c, d, v.rightActuator, colour, blackAndWhite, S);

  SetDrawColor(d, colour);
  if (threePosition) {
    // Centring springs: the one on the side the cells moved to is compressed.
    if (v.position == 3)
      DrawSpring(d, +1, F(X - 9 + S), F(Y + 12), F(X + S), 9);
    else
      DrawSpring(d, +1, F(X - 36 + S), F(Y + 12), F(X + S), 9);
    if (v.position == 2)
      DrawSpring(d, +1, F(X + 108 + S), F(Y + 12), F(X + 117 + S), 9);
    else
      DrawSpring(d, +1, F(X + 108 + S), F(Y + 12), F(X + 144 + S), 9);
  }

  SetDrawColor(d, Black);
  EndGroup(d);
}

}  // namespace vorn
