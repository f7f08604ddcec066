#include "commands/view_gestures.h"

#include <cmath>

#include "commands/view_commands.h"

namespace vorn {

namespace {

// Runs the pan command of each whole step the pointer, at `pointer`, has
// covered from `start` beyond the `taken` steps already run.
void TakeSteps(Workspace& ws, int pointer, int start, int& taken, double step,
               void (*forward)(Workspace&), void (*backward)(Workspace&)) {
  const auto due = static_cast<int>(std::trunc((pointer - start) / step));
  for (; taken < due; ++taken) forward(ws);
  for (; taken > due; --taken) backward(ws);
}

void AnchorPanDrag(InputState& in, int x, int y, float zoom) {
  in.PanStartX = static_cast<std::int16_t>(x);
  in.PanStartY = static_cast<std::int16_t>(y);
  in.PanZoom = zoom;
  in.PanStepsX = 0;
  in.PanStepsY = 0;
}

}  // namespace

void TurnWheel(Workspace& ws, int delta) {
  InputState& in = ws.input;
  if (ws.app.ToolActive) return;
  // A turn the other way drops what was left of the last one.
  if ((delta > 0) != (in.WheelRemainder > 0)) in.WheelRemainder = 0;
  in.WheelRemainder += delta;
  for (; in.WheelRemainder >= WheelNotch; in.WheelRemainder -= WheelNotch) ZoomIn(ws);
  for (; in.WheelRemainder <= -WheelNotch; in.WheelRemainder += WheelNotch) ZoomOut(ws);
}

void StartPanDrag(Workspace& ws, int x, int y) {
  if (ws.app.ToolActive) return;
  ws.input.PanDragging = true;
  AnchorPanDrag(ws.input, x, y, ws.draw.ZoomFactor);
}

void DragPanTo(Workspace& ws, int x, int y) {
  InputState& in = ws.input;
  if (!in.PanDragging || ws.app.ToolActive) return;
  // The wheel zoomed during the drag: the steps start again from here.
  if (ws.draw.ZoomFactor != in.PanZoom) AnchorPanDrag(in, x, y, ws.draw.ZoomFactor);
  // One step of the circuit is this many pixels on the screen.
  const double step = static_cast<double>(PanStep) * in.PanZoom;
  if (!(step > 0)) return;
  TakeSteps(ws, x, in.PanStartX, in.PanStepsX, step, &PanRight, &PanLeft);
  TakeSteps(ws, y, in.PanStartY, in.PanStepsY, step, &PanDown, &PanUp);
}

void EndPanDrag(Workspace& ws) {
  ws.input.PanDragging = false;
}

}  // namespace vorn
