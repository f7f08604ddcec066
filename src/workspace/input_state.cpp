#include "workspace/input_state.h"

#include "model/rounding.h"

namespace vorn {

namespace {

// MouseX and MouseY from the pointer's pixel: a finger's divided by the
// zoom while an outline tool reads it so.
void UpdatePosition(InputState& in) {
  if (in.FromFinger && in.FingerZoom > 0) {
    const double zoom = in.FingerZoom;
    in.MouseX = RoundToInt16(in.PointerX / zoom);
    in.MouseY = RoundToInt16(in.PointerY / zoom);
  } else {
    in.MouseX = in.PointerX;
    in.MouseY = in.PointerY;
  }
}

void Report(InputState& in, int x, int y, PointerKind from) {
  in.PointerX = static_cast<std::int16_t>(x);
  in.PointerY = static_cast<std::int16_t>(y);
  in.FromFinger = from == PointerKind::Finger;
  UpdatePosition(in);
}

}  // namespace

void OnMouseDown(InputState& in, MouseButton button, int x, int y, PointerKind from) {
  Report(in, x, y, from);
  // A middle press clears both flags.
  in.RightButton = button == MouseButton::Right;
  in.LeftButton = button == MouseButton::Left;
  in.HoldTicks = 0;
  if (button == MouseButton::Left) {
    in.LeftPressSeen = true;
    in.LeftHeldOnDrawing = true;
  }
  if (button == MouseButton::Right) in.RightPressSeen = true;
}

void OnMouseMove(InputState& in, int x, int y, PointerKind from) {
  Report(in, x, y, from);
}

void OnMouseUp(InputState& in, MouseButton button) {
  if (button == MouseButton::Right)
    in.RightButton = false;
  else
    in.LeftButton = false;
  if (button == MouseButton::Left) in.LeftHeldOnDrawing = false;
  in.HoldTicks = 0;
}

void OnTimer(InputState& in, bool leftHeld) {
  if (in.HoldTicks < 10) ++in.HoldTicks;
  // A release the drawing never saw (a dialog opened under the press) must
  // not leave a later press elsewhere repeating.
  if (!leftHeld) in.LeftHeldOnDrawing = false;
  // Auto-repeat of a click held on a run-mode target.
  if (in.HoldTicks > 4 && in.RunPickActive && leftHeld && in.LeftHeldOnDrawing)
    in.LeftButton = true;
}

void OnEscape(InputState& in) {
  in.RightButton = true;
}

void OnRunKey(InputState& in, RunKey key) {
  in.PendingRunKey = key;
}

void BeginWait(InputState& in) {
  in.LeftButton = false;
  in.RightButton = false;
  in.LeftPressSeen = false;
  in.RightPressSeen = false;
  in.PendingRunKey = RunKey::None;
}

bool NothingToReport(const InputState& in, std::int16_t x, std::int16_t y) {
  return !in.LeftButton && !in.RightButton && !in.LeftPressSeen && !in.RightPressSeen &&
         in.PendingRunKey == RunKey::None && in.MouseX == x && in.MouseY == y;
}

void EndWait(InputState& in) {
  in.LeftButton = in.LeftButton || in.LeftPressSeen;
  in.RightButton = in.RightButton || in.RightPressSeen;
  in.LeftPressSeen = false;
  in.RightPressSeen = false;
}

FingerInCircuitUnits::FingerInCircuitUnits(InputState& in, float zoom)
    : in_(in), before_(in.FingerZoom) {
  in_.FingerZoom = zoom;
  if (in_.FromFinger) UpdatePosition(in_);
}

FingerInCircuitUnits::~FingerInCircuitUnits() {
  in_.FingerZoom = before_;
  if (in_.FromFinger) UpdatePosition(in_);
}

}  // namespace vorn
