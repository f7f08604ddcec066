// The shared input state: the image's mouse handlers, the key handler and the
// timer only record input here; the tool loops read it while they wait.
#pragma once

#include <cstdint>

namespace vorn {

enum class MouseButton { Left, Right, Middle };

struct InputState {
  std::int16_t MouseX = 0;
  std::int16_t MouseY = 0;
  bool LeftButton = false;
  bool RightButton = false;  // also set by Escape and "Retour"
  std::int32_t HoldTicks = 0;
  bool RunPickActive = false;
};

inline constexpr int TimerIntervalMs = 150;

void OnMouseDown(InputState& in, MouseButton button, int x, int y);
void OnMouseMove(InputState& in, int x, int y);
void OnMouseUp(InputState& in, MouseButton button);
// One tick of the 150 ms timer; leftHeld is the physical state of the left button now.
void OnTimer(InputState& in, bool leftHeld);
// Escape: the same as a right click for every tool loop.
void OnEscape(InputState& in);

}  // namespace vorn
