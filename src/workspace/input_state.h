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
  // Presses of the left and right buttons since the current wait began. A
  // quick click can bring its press and its release in one batch of events;
  // the release then clears the flag before the wait looks at it, and these
  // keep the click from being lost.
  bool LeftPressSeen = false;
  bool RightPressSeen = false;
  // The left button went down on the drawing and has not come up since. Only
  // such a press repeats: a press elsewhere in the program (a scroll bar, the
  // menu, another window) holds the physical button too, and would otherwise
  // count as clicks at the last place the drawing saw the pointer.
  bool LeftHeldOnDrawing = false;
};

inline constexpr int TimerIntervalMs = 150;

void OnMouseDown(InputState& in, MouseButton button, int x, int y);
void OnMouseMove(InputState& in, int x, int y);
void OnMouseUp(InputState& in, MouseButton button);
// One tick of the 150 ms timer; leftHeld is the physical state of the left
// button now, wherever it was pressed.
void OnTimer(InputState& in, bool leftHeld);
// Escape: the same as a right click for every tool loop.
void OnEscape(InputState& in);

// The three steps of a tool loop's wait for the user, begun with the mouse
// at (x, y): BeginWait forgets earlier clicks; the loop processes batches of
// window events while NothingToReport holds; EndWait then turns a press seen
// meanwhile into its click, even when its release came in the same batch.
void BeginWait(InputState& in);
bool NothingToReport(const InputState& in, std::int16_t x, std::int16_t y);
void EndWait(InputState& in);

}  // namespace vorn
