/*
 * Turns mouse, key and timer events into the fields of one InputState; presses and releases zero
 * HoldTicks and OnTimer counts it up, so that a held click can repeat.
 */
#include "app/input_state.h"

namespace vorn {

void OnMouseDown(InputState& in, MouseButton button, int x, int y) {
  in.MouseX = static_cast<std::int16_t>(x);
  in.MouseY = static_cast<std::int16_t>(y);
  // A middle press clears both flags.
  in.RightButton = button == MouseButton::Right;
  in.LeftButton = button == MouseButton::Left;
  in.HoldTicks = 0;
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
  in.HoldTicks = 0;
}

void OnTimer(InputState& in, bool leftHeld) {
  // The count rests at 10; the repeat needs 5, reached about 750 ms after the press.
  if (in.HoldTicks < 10) ++in.HoldTicks;
  // Auto-repeat of a click held on a run-mode target.
  if (in.HoldTicks > 4 && in.RunPickActive && leftHeld) in.LeftButton = true;
}

void OnEscape(InputState& in) {
  in.RightButton = true;
}

}  // namespace vorn
