#include "workspace/input_state.h"

namespace vorn {

void OnMouseDown(InputState& in, MouseButton button, int x, int y) {
  in.mouseX = static_cast<std::int16_t>(x);
  in.mouseY = static_cast<std::int16_t>(y);
  // A middle press clears both flags.
  in.rightButton = button == MouseButton::Right;
  in.leftButton = button == MouseButton::Left;
  in.holdTicks = 0;
  if (button == MouseButton::Left) {
    in.leftPressSeen = true;
    in.leftHeldOnDrawing = true;
  }
  if (button == MouseButton::Right) in.rightPressSeen = true;
}

void OnMouseMove(InputState& in, int x, int y) {
  in.mouseX = static_cast<std::int16_t>(x);
  in.mouseY = static_cast<std::int16_t>(y);
}

void OnMouseUp(InputState& in, MouseButton button) {
  if (button == MouseButton::Right)
    in.rightButton = false;
  else
    in.leftButton = false;
  if (button == MouseButton::Left) in.leftHeldOnDrawing = false;
  in.holdTicks = 0;
}

void OnTimer(InputState& in, bool leftHeld) {
  if (in.holdTicks < 10) ++in.holdTicks;
  // A release the drawing never saw (a dialog opened under the press) must
  // not leave a later press elsewhere repeating.
  if (!leftHeld) in.leftHeldOnDrawing = false;
  // Auto-repeat of a click held on a run-mode target.
  if (in.holdTicks > 4 && in.runPickActive && leftHeld && in.leftHeldOnDrawing)
    in.leftButton = true;
}

void OnEscape(InputState& in) {
  in.rightButton = true;
}

void BeginWait(InputState& in) {
  in.leftButton = false;
  in.rightButton = false;
  in.leftPressSeen = false;
  in.rightPressSeen = false;
}

bool NothingToReport(const InputState& in, std::int16_t x, std::int16_t y) {
  return !in.leftButton && !in.rightButton && !in.leftPressSeen && !in.rightPressSeen &&
         in.mouseX == x && in.mouseY == y;
}

void EndWait(InputState& in) {
  in.leftButton = in.leftButton || in.leftPressSeen;
  in.rightButton = in.rightButton || in.rightPressSeen;
  in.leftPressSeen = false;
  in.rightPressSeen = false;
}

}  // namespace vorn
