#include "edit/outline_drag.h"

#include "model/cylinder_geometry.h"
#include "render/primitives.h"
#include "workspace/tool_mode.h"

namespace vorn {

namespace {

void DrawCylinderOutline(DrawState& d, float x, float y) {
  // No left side: the cylinder's back wall is where the pointer is.
  DrawLine(d, x, y + 21, x + CylinderBodyLength, y + 21);
  DrawLine(d, x, y - 21, x + CylinderBodyLength, y - 21);
  DrawLine(d, x + CylinderBodyLength, y - 21, x + CylinderBodyLength, y + 21);
  DrawLine(d, x + 148, y + 21, x + 148, y + 52);
  DrawLine(d, x + 8, y + 21, x + 8, y + 52);
}

void DrawValveOutline(DrawState& d, float x, float y) {
  // Top and bottom edges stop between X + 72 and X + 103; no left side.
  DrawLine(d, x, y - 18, x + 72, y - 18);
  DrawLine(d, x, y + 18, x + 72, y + 18);
  DrawLine(d, x + 103, y - 18, x + 108, y - 18);
  DrawLine(d, x + 103, y + 18, x + 108, y + 18);
  DrawLine(d, x + 72, y + 18, x + 72, y - 18);
  DrawLine(d, x + 108, y + 18, x + 108, y - 18);
  DrawLine(d, x + 45, y - 18, x + 45, y - 46);
  DrawLine(d, x + 45, y + 18, x + 45, y + 46);
  DrawLine(d, x + 54, y + 18, x + 54, y + 46);
  DrawLine(d, x + 63, y - 18, x + 63, y - 46);
}

void DrawControlElementOutline(DrawState& d, float x, float y) {
  DrawLine(d, x - 12, y, x - 12, y + 48);
  DrawLine(d, x + 12, y, x + 12, y + 48);
  DrawLine(d, x + 50, y + 42, x - 50, y + 42);
  DrawArc(d, x, y - 16.5f, 0, 360, 5.142857f);
}

void DrawLogicCellOutline(DrawState& d, float x, float y) {
  DrawRect(d, x - 12, y, x + 12, y + 24);
  DrawLine(d, x - 12, y + 6, x - 50, y + 6);
  DrawLine(d, x + 50, y + 18, x - 50, y + 18);
}

// The timer's frame, its valve's cells and its three ports.
void DrawTimerOutline(DrawState& d, float x, float y) {
  DrawRect(d, x - 73, y - 4, x + 57, y + 34);
  DrawRect(d, x - 24, y, x + 24, y + 24);
  DrawLine(d, x - 76, y + 12, x - 73, y + 12);
  DrawLine(d, x + 6, y - 8, x + 6, y - 4);
  DrawLine(d, x + 6, y + 34, x + 6, y + 38);
}

// The counter's box and the stubs to its four points.
void DrawCounterOutline(DrawState& d, float x, float y) {
  DrawRect(d, x - 28.8f, y, x + 28.8f, y + 28.8f);
  DrawLine(d, x - 36, y + 7.2f, x - 28.8f, y + 7.2f);
  DrawLine(d, x - 36, y + 21.6f, x - 28.8f, y + 21.6f);
  DrawLine(d, x + 28.8f, y + 7.2f, x + 36, y + 7.2f);
  DrawLine(d, x, y + 28.8f, x, y + 36);
}

// The flow control's frame and its line from port to port.
void DrawFlowControlOutline(DrawState& d, float x, float y) {
  const float reach = static_cast<float>(FlowControlPortReach);
  DrawRect(d, x - 13, y - 19, x + 24, y + 19);
  DrawLine(d, x, y - reach, x, y - 19);
  DrawLine(d, x, y + 19, x, y + reach);
}

void DrawCross(DrawState& d, float x, float y) {
  DrawLine(d, x - 20, y, x + 20, y);
  DrawLine(d, x, y - 20, x, y + 20);
}

// Drawn inverted, so drawing it a second time at the same place erases it.
// The pointer's pixel position is drawn as circuit units, like the position
// the caller will store.
void DrawOutline(DrawState& d, std::uint8_t kind, std::int16_t px, std::int16_t py) {
  const float x = px;
  const float y = py;
  SetPenMode(d, PenMode::Invert);
  switch (kind) {
    case outline::Cylinder:
      DrawCylinderOutline(d, x, y);
      break;
    case outline::Valve:
      DrawValveOutline(d, x, y);
      break;
    case outline::ControlElement:
      DrawControlElementOutline(d, x, y);
      break;
    case outline::LogicCell:
      DrawLogicCellOutline(d, x, y);
      break;
    case outline::Timer:
      DrawTimerOutline(d, x, y);
      break;
    case outline::Counter:
      DrawCounterOutline(d, x, y);
      break;
    case outline::FlowControl:
      DrawFlowControlOutline(d, x, y);
      break;
    default:
      DrawCross(d, x, y);
      break;
  }
  SetPenMode(d, PenMode::Copy);
}

}  // namespace

std::uint8_t OutlineOfPart(const Circuit& c, std::uint8_t kind, int index) {
  switch (kind) {
    case pick::ControlElement:
      return ElementKindOf(c.controlElement[index].kind).outline;
    case pick::Valve:
      return IsFlowControl(c.valve[index].valveType) ? outline::FlowControl : outline::Valve;
    case pick::Memory:
      return c.memory.Extra(index).kind == memorykind::Counter ? outline::Counter : kind;
    default:
      return kind;
  }
}

DragResult DragOutline(Workspace& ws, std::uint8_t outlineKind) {
  Host& host = *ws.host;
  InputState& in = ws.input;
  // The position is read in circuit units: a finger's pixel is divided by
  // the zoom, so that the outline is drawn under it.
  const FingerInCircuitUnits finger(in, ws.draw.ZoomFactor);
  host.SetCursor(CursorShape::Hidden);
  SetDrawColor(ws.draw, Black);
  std::int16_t a = in.MouseX;
  std::int16_t b = in.MouseY;
  for (;;) {
    DrawOutline(ws.draw, outlineKind, a, b);
    WaitForInput(ws);
    DrawOutline(ws.draw, outlineKind, a, b);
    a = in.MouseX;
    b = in.MouseY;
    if (in.LeftButton || in.RightButton) {
      SetDrawColor(ws.draw, Black);
      host.SetCursor(CursorShape::Arrow);
      return {a, b, in.LeftButton ? outlineKind : outline::Cancelled};
    }
  }
}

}  // namespace vorn
