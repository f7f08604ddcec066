// The control elements: contact elements drawn as small upright 3/2 valves
// (push buttons, latching switches, roller switches), the logic cells and the
// timers.
#include <cmath>
#include <cstdint>

#include "model/rounding.h"
#include "render/flow_pieces.h"
#include "render/kind_drawers.h"
#include "render/primitives.h"
#include "render/redraw.h"
#include "render/setting_text.h"
#include "render/symbol_geometry.h"

namespace vorn {

namespace {

using namespace symbol;

// Coordinates are formed in extended precision from the single-precision
// record fields and handed to the primitives in single precision. A label
// position is rounded to whole circuit units.

constexpr Ext BlockHalf = 24.0L / 7.0L;  // half the bar of a blocked port
constexpr Ext StemHalf = 36.0L / 11.0L;  // half the gap between the head's stems

void Square(DrawState& d, float x, float y) {
  DrawRect(d, F(Ext{x} - 12), y, F(Ext{x} + 12), F(Ext{y} + 24));
}

// A port closed off on a square's left edge.
void BlockedPort(DrawState& d, float x, float y) {
  Line(d, x, y, Ext{x} + 4.8L, y);
  Line(d, Ext{x} + 4.8L, Ext{y} + BlockHalf, Ext{x} + 4.8L, Ext{y} - BlockHalf);
}

// The rest square: a straight passage from the left to the right port.
void UpperSquare(DrawState& d, float x, float y) {
  const Ext X = x, Y = y;
  Square(d, x, y);
  Line(d, X - 12, Y + 18, X + 12, Y + 18);
  Line(d, X + 12, Y + 18, X + 6, Y + 15);
  Line(d, X + 12, Y + 18, X + 6, Y + 21);
  BlockedPort(d, F(X - 12), F(Y + 6));
}

// The actuated square: a diagonal passage from the lower right to the upper left port.
void LowerSquare(DrawState& d, float x, float y) {
  const Ext X = x, Y = y;
  Square(d, x, y);
  Line(d, X - 12, Y + 6, X + 12, Y + 18);
  Line(d, X - 12, Y + 6, X - 6, Y + 6);
  Line(d, X - 12, Y + 6, X - 8, Y + 10.8L);
  BlockedPort(d, F(X - 12), F(Y + 18));
}

void HeadStem(DrawState& d, Ext X, Ext Y) {
  Line(d, X - StemHalf, Y, X - StemHalf, Y - 12);
  Line(d, X + StemHalf, Y, X + StemHalf, Y - 12);
}

void PushButtonHead(DrawState& d, float x, float y) {
  const Ext X = x, Y = y;
  HeadStem(d, X, Y);
  Line(d, X + 6, Y - 12, X - 6, Y - 12);
  DrawArc(d, x, F(Y - 12), 0, 180, 6);
}

void RollerHead(DrawState& d, float x, float y) {
  const Ext X = x, Y = y;
  HeadStem(d, X, Y);
  DrawCircle(d, x, F(Y - 16.5L), 6);
  DrawCircle(d, x, F(Y - 16.5L), 3);
}

// A notched bar that holds the element in either position.
void Detent(DrawState& d, float x, float y) {
  const Ext X = x, Y = y;
  Line(d, X - 2.4L, Y, X - 2.4L, Y + 19.2L);
  Line(d, X - 2.4L, Y + 19.2L, X + 2.4L, Y + 19.2L);
  Line(d, X + 2.4L, Y + 19.2L, X + 2.4L, Y + 14.4L);
  Line(d, X + 2.4L, Y + 14.4L, X, Y + 12);
  Line(d, X + 2.4L, Y + 9.6L, X, Y + 12);
  Line(d, X + 2.4L, Y + 9.6L, X, Y + 7.2L);
  Line(d, X + 2.4L, Y + 4.8L, X, Y + 7.2L);
  Line(d, X + 2.4L, Y + 4.8L, X + 2.4L, Y);
}

// The logic-cell label grows with the zoom; below 1 the current height stays.
void SetLabelHeight(DrawState& d) {
  const Ext z = d.ZoomFactor;
  if (z > 2.6L) {
    SetFontHeight(d, 48);
  } else if (z > 1.9L) {
    SetFontHeight(d, 24);
  } else if (z >= 1.0L) {
    SetFontHeight(d, 16);
  }
}

void InputStub(DrawState& d, Ext X, Ext Y, Ext dy) {
  Line(d, X - 18, Y + dy, X - 12, Y + dy);
}
void OutputStub(DrawState& d, Ext X, Ext Y) {
  Line(d, X + 18, Y + 18, X + 12, Y + 18);
}

// What an element's symbol shows beside its record: a timer's delay and,
// during a run, its run state (null outside a run).
struct Shown {
  std::uint16_t setting;
  const ElementRunState* run;
};

void DrawAndCell(DrawState& d, const ControlElement& e, const Shown&) {
  const float x = e.x, y = e.y;
  const Ext X = x, Y = y;
  Square(d, x, y);
  SetLabelHeight(d);
  DrawText(d, RoundWrappingToInt16(X - 6), RoundWrappingToInt16(Y + 8), "&");
  SetFontHeight(d, 8);
  InputStub(d, X, Y, 6);
  InputStub(d, X, Y, 18);
  OutputStub(d, X, Y);
}

// Like AND, with input 2 negated by a small circle that touches the square.
void DrawInhibitCell(DrawState& d, const ControlElement& e, const Shown&) {
  const float x = e.x, y = e.y;
  const Ext X = x, Y = y;
  Square(d, x, y);
  SetLabelHeight(d);
  DrawText(d, RoundWrappingToInt16(X - 6), RoundWrappingToInt16(Y + 8), "&");
  InputStub(d, X, Y, 6);
  Line(d, X - 18, Y + 18, X - 16.8L, Y + 18);
  DrawCircle(d, F(X - 14.4L), F(Y + 18), 2.4f);
  OutputStub(d, X, Y);
}

// "≥1": the sign is drawn as three lines since the font may lack it.
void DrawOrCell(DrawState& d, const ControlElement& e, const Shown&) {
  const float x = e.x, y = e.y;
  const Ext X = x, Y = y;
  Square(d, x, y);
  SetLabelHeight(d);
  Line(d, X - 10, Y + 8, X - 6, Y + 12);
  Line(d, X - 10, Y + 16, X - 6, Y + 12);
  Line(d, X - 8, Y + 18, X - 4, Y + 14);
  DrawText(d, RoundWrappingToInt16(X - 2), RoundWrappingToInt16(Y + 8), "1");
  InputStub(d, X, Y, 6);
  InputStub(d, X, Y, 18);
  OutputStub(d, X, Y);
}

enum class Head { PushButton, Roller };
enum class Base { Spring, Detent };

// The squares slide down 24 units when actuated, so the lower square always
// sits over the fixed connection points.
template <Head head, Base base>
void DrawContactElement(DrawState& d, const ControlElement& e, const Shown&) {
  const Ext X = e.x, Y = e.y;
  const Ext D = e.position == 2 ? 24 : 0;
  UpperSquare(d, e.x, F(Y + D));
  LowerSquare(d, e.x, F(Y + 24 + D));
  if constexpr (head == Head::PushButton) {
    PushButtonHead(d, e.x, F(Y + D));
  } else {
    RollerHead(d, e.x, F(Y + D));
  }
  if constexpr (base == Base::Detent) {
    Detent(d, e.x, F(Y + 48 + D));
  } else if (e.position == 1) {
    DrawSpringVertical(d, +1, F(X), F(Y + 48 + D), F(Y + 84 + D), 12);
  } else {
    // Compressed: the spring still ends at Y + 84.
    DrawSpringVertical(d, +1, F(X), F(Y + 48 + D), F(Y + 60 + D), 12);
  }
}

// --- the timers ---
//
// A 3/2 signal valve on its side, normally closed, with a spring on the
// right, piloted from the left through a throttle and a reservoir: the air
// of the input fills the reservoir through the throttle, so the pilot
// switches the valve a while after the input came on. Its check valve lets
// the reservoir empty at once when the input goes off (on-delay), or, turned
// the other way, fill at once and empty through the throttle (off-delay).
// The origin is the top middle of the two cells, each 24 units square; the
// cells slide right by one cell while a run shows the output on.

constexpr Ext TimerCell = 24;

// The cell at rest, over the ports: the output to the exhaust, the supply closed.
void TimerRestCell(DrawState& d, Ext x0, Ext Y) {
  Rect(d, x0, Y, x0 + TimerCell, Y + TimerCell);
  Line(d, x0 + 6, Y + 24, x0 + 6, Y + 20);
  Line(d, x0 + 3.6L, Y + 20, x0 + 8.4L, Y + 20);
  Line(d, x0 + 6, Y, x0 + 18, Y + 24);
  Line(d, x0 + 18, Y + 24, x0 + 17.4L, Y + 19);
  Line(d, x0 + 18, Y + 24, x0 + 14.4L, Y + 20.6L);
}

// The cell the pilot brings over the ports: the supply to the output, the
// exhaust closed.
void TimerPilotedCell(DrawState& d, Ext x0, Ext Y) {
  Rect(d, x0, Y, x0 + TimerCell, Y + TimerCell);
  Line(d, x0 + 6, Y + 24, x0 + 6, Y);
  Line(d, x0 + 6, Y, x0 + 4.4L, Y + 4.8L);
  Line(d, x0 + 6, Y, x0 + 7.6L, Y + 4.8L);
  Line(d, x0 + 18, Y + 24, x0 + 18, Y + 20);
  Line(d, x0 + 15.6L, Y + 20, x0 + 20.4L, Y + 20);
}

// A reservoir hanging under the pilot line at x: a tank with round ends.
void Reservoir(DrawState& d, Ext x, Ext Y) {
  Line(d, x, Y + 12, x, Y + 20);
  Line(d, x - 3, Y + 20, x + 3, Y + 20);
  Line(d, x - 3, Y + 30, x + 3, Y + 30);
  DrawArc(d, F(x - 3), F(Y + 25), 90, 270, 5);
  DrawArc(d, F(x + 3), F(Y + 25), -90, 90, 5);
}

enum class Delay { OnDelay, OffDelay };

template <Delay delay>
void DrawTimer(DrawState& d, const ControlElement& e, const Shown& shown) {
  const Ext X = e.x, Y = e.y;
  const bool on = shown.run && shown.run->output;
  const Ext S = on ? TimerCell : 0;

  TimerPilotedCell(d, X - TimerCell + S, Y);
  TimerRestCell(d, X + S, Y);
  // The ports stay where the constructor put them.
  const ElementPoint input = TimerPoints[0], supply = TimerPoints[1], output = TimerPoints[2];
  Line(d, X + output.dx, Y, X + output.dx, Y + output.dy);
  Line(d, X + supply.dx, Y + 24, X + supply.dx, Y + supply.dy);
  Line(d, X + 18, Y + 24, X + 18, Y + 27.5L);
  DrawExhaust(d, F(X + 18), F(Y + 27.5L));
  // The spring, compressed while the cells are over; the pilot's box with
  // its triangle pointing at the valve, both sliding with the cells.
  DrawSpring(d, +1, F(X + 24 + S), F(Y + 12), F(X + 24 + S + (on ? 6 : 24)), 8);
  Rect(d, X - 36 + S, Y + 8, X - 24 + S, Y + 16);
  Line(d, X - 36 + S, Y + 8, X - 32 + S, Y + 12);
  Line(d, X - 36 + S, Y + 16, X - 32 + S, Y + 12);

  // The pilot line from the input, through the throttle, to the reservoir
  // and the pilot; the check valve on its bypass above the throttle.
  Line(d, X + input.dx, Y + input.dy, X - 36 + S, Y + input.dy);
  Reservoir(d, X - 42, Y);
  DrawThrottle(d, X - 60, Y + 12, Run::Across, 1);
  const Ext bypass = Y + 1;
  Line(d, X - 70, Y + 12, X - 70, bypass);
  Line(d, X - 70, bypass, X - 60 - CheckValveReach, bypass);
  Line(d, X - 60 + CheckValveReach, bypass, X - 50, bypass);
  Line(d, X - 50, bypass, X - 50, Y + 12);
  DrawCheckValve(d, X - 60, bypass, delay == Delay::OnDelay ? -1 : 1, 0, 1);

  // One part made of parts: a dash-dot frame that the ports cross.
  DrawDashLine(d, F(X - 73), F(Y - 4), F(X - 73), F(Y + 34));
  DrawDashLine(d, F(X + 57), F(Y - 4), F(X + 57), F(Y + 34));
  DrawDashLine(d, F(X - 73), F(Y - 4), F(X + 57), F(Y - 4));
  DrawDashLine(d, F(X - 73), F(Y + 34), F(X + 57), F(Y + 34));

  // Under the throttle's arrow, left of the reservoir.
  DrawSymbolText(d, X - 71, Y + 21, SettingText(shown.setting, shown.run), SmallText);
}

using ElementDrawer = void (*)(DrawState&, const ControlElement&, const Shown&);

struct ElementDrawerRow {
  std::uint8_t kind;
  ElementDrawer draw;
};

// The symbol of each kind of control element; a code without a row, which
// only a file brings, is drawn like a roller switch.
constexpr ElementDrawerRow ElementDrawers[] = {
    {elementkind::PushButton, DrawContactElement<Head::PushButton, Base::Spring>},
    {elementkind::LatchingSwitch, DrawContactElement<Head::PushButton, Base::Detent>},
    {elementkind::RollerSwitch, DrawContactElement<Head::Roller, Base::Spring>},
    // The contacts a file may hold look like a roller switch.
    {elementkind::HandContact2, DrawContactElement<Head::Roller, Base::Spring>},
    {elementkind::HandContact5, DrawContactElement<Head::Roller, Base::Spring>},
    {elementkind::AndCell, DrawAndCell},
    {elementkind::OrCell, DrawOrCell},
    {elementkind::InhibitCell, DrawInhibitCell},
    {elementkind::OnDelayTimer, DrawTimer<Delay::OnDelay>},
    {elementkind::OffDelayTimer, DrawTimer<Delay::OffDelay>},
};

const ElementDrawerRow* DrawerRow(std::uint8_t kind) {
  for (const ElementDrawerRow& row : ElementDrawers)
    if (row.kind == kind) return &row;
  return nullptr;
}

ElementDrawer DrawerOf(std::uint8_t kind) {
  const ElementDrawerRow* row = DrawerRow(kind);
  return row ? row->draw : DrawContactElement<Head::Roller, Base::Spring>;
}

}  // namespace

bool HasElementDrawer(std::uint8_t elementKind) {
  return DrawerRow(elementKind) != nullptr;
}

void DrawSpringVertical(DrawState& d, int direction, float xc, float y0, float y1, float width) {
  float s = F((Ext{y1} - y0) / 3);
  if (direction == -1) s = -s;
  const Ext left = Ext{xc} - Ext{width} / 2;
  const Ext right = Ext{xc} + Ext{width} / 2;
  for (int i = 0; i < 3; ++i) {
    Line(d, left, y0 + i * Ext{s}, right, y0 + (i + 0.5L) * s);
    Line(d, right, y0 + (i + 0.5L) * s, left, y0 + (i + 1) * Ext{s});
  }
}

void DrawControlElement(const Circuit& c, DrawState& d, int index, Rgb colour, bool blackAndWhite,
                        const ElementRunState* run) {
  const ControlElement& e = c.controlElement[index];
  BeginGroup(d);
  SetDrawColor(d, colour);
  DrawerOf(e.kind)(d, e, Shown{c.controlElement.Extra(index).settings.value, run});
  if (!blackAndWhite) {
    const Rgb dot = colour == White ? White : Magenta;
    for (int k = 1; k <= 3; ++k) FillDot(d, dot, e.pointX[k], e.pointY[k]);
  }
  SetDrawColor(d, Black);
  EndGroup(d);
}

}  // namespace vorn
