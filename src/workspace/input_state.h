// The shared input state: the image's mouse handlers, the key handler and the
// timer only record input here; the tool loops read it while they wait.
#pragma once

#include <cstdint>

namespace vorn {

enum class MouseButton { Left, Right, Middle };

// What a press or a move came from. A finger and a pen touch the drawing
// where they act; a mouse user aims the outline the pointer carries.
enum class PointerKind : std::uint8_t { Mouse, Finger };

// A key run mode answers: the marker goes to the next or the previous device,
// or the device under it is clicked.
enum class RunKey : std::uint8_t { None, Next, Previous, Click };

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

  // The last press or move came from a finger or a pen.
  bool FromFinger = false;
  // The pixel of the drawing that press or move reported.
  std::int16_t PointerX = 0;
  std::int16_t PointerY = 0;
  // While a tool that drags an outline waits, the zoom by which a finger's
  // pixel is divided to give MouseX and MouseY (see FingerInCircuitUnits);
  // 0 otherwise, when they are the pixel itself.
  float FingerZoom = 0;

  // A run-mode key typed since the current wait began.
  RunKey PendingRunKey = RunKey::None;
  // The place, in the run's list of devices (1-based), of the one the
  // keyboard's marker is on; 0 when there is no marker.
  std::int16_t RunMarked = 0;

  // The wheel's turn not yet made into whole notches, in eighths of a degree
  // (120 a notch).
  int WheelRemainder = 0;
  // The middle-button drag that pans the circuit: where it began (or where
  // the zoom last changed under it), the zoom there, and the pan steps it has
  // taken since, right and down counting positive.
  bool PanDragging = false;
  std::int16_t PanStartX = 0;
  std::int16_t PanStartY = 0;
  float PanZoom = 0;
  int PanStepsX = 0;
  int PanStepsY = 0;
};

inline constexpr int TimerIntervalMs = 150;

void OnMouseDown(InputState& in, MouseButton button, int x, int y,
                 PointerKind from = PointerKind::Mouse);
void OnMouseMove(InputState& in, int x, int y, PointerKind from = PointerKind::Mouse);
void OnMouseUp(InputState& in, MouseButton button);
// One tick of the 150 ms timer; leftHeld is the physical state of the left
// button now, wherever it was pressed.
void OnTimer(InputState& in, bool leftHeld);
// Escape: the same as a right click for every tool loop.
void OnEscape(InputState& in);
// Tab, Shift+Tab, Space or Enter in run mode.
void OnRunKey(InputState& in, RunKey key);

// The three steps of a tool loop's wait for the user, begun with the mouse
// at (x, y): BeginWait forgets earlier clicks; the loop processes batches of
// window events while NothingToReport holds; EndWait then turns a press seen
// meanwhile into its click, even when its release came in the same batch.
void BeginWait(InputState& in);
bool NothingToReport(const InputState& in, std::int16_t x, std::int16_t y);
void EndWait(InputState& in);

// While it lives, a finger's or a pen's pixel is read divided by `zoom` and
// rounded as every coordinate is, both the position it last reported and
// those it reports meanwhile; a mouse's stays its pixel. The tools that drag
// an outline or a crosshair take the pointer's position as circuit units and
// draw at it times the zoom: so the outline lands under the finger, and the
// records are those a mouse gives by aiming the outline at the same place.
// Scopes nest; each puts back what was before it.
class FingerInCircuitUnits {
 public:
  FingerInCircuitUnits(InputState& in, float zoom);
  ~FingerInCircuitUnits();
  FingerInCircuitUnits(const FingerInCircuitUnits&) = delete;
  FingerInCircuitUnits& operator=(const FingerInCircuitUnits&) = delete;

 private:
  InputState& in_;
  const float before_;
};

}  // namespace vorn
