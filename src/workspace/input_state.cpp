#include "workspace/input_state.h"

namespace vorn {

void OnMouseDown(InputState& in, MouseButton button, int x, int y) {
  in.MouseX = static_cast<std::int16_t>(x);
  in.MouseY = static_cast<std::int16_t>(y);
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

void OnMouseMove(InputState& in, int x, int y) {
  in.MouseX = static_cast<std::int16_t>(x);
  in.MouseY = static_cast<std::int16_t>(y);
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

void BeginWait(InputState& in) {
  in.LeftButton = false;
  in.RightButton = false;
  in.LeftPressSeen = false;
  in.RightPressSeen = false;
}

bool NothingToReport(const InputState& in, std::int16_t x, std::int16_t y) {
  return !in.LeftButton && !in.RightButton && !in.LeftPressSeen && !in.RightPressSeen &&
         in.MouseX == x && in.MouseY == y;
}

void EndWait(InputState& in) {
  in.LeftButton = in.LeftButton || in.LeftPressSeen;
  in.RightButton = in.RightButton || in.RightPressSeen;
  in.LeftPressSeen = false;
  in.RightPressSeen = false;
}

}  // namespace vorn
