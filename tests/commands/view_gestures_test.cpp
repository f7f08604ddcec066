// The wheel and the middle button over the drawing, while no tool runs: a
// notch is one "Loupe + " or "Loupe -", a finer wheel's turns add up to
// notches, and a middle-button drag takes one pan step per step of the
// circuit it covers on the screen; the commands' limits hold.
#include "commands/view_gestures.h"

#include <gtest/gtest.h>

#include <vector>

#include "commands/commands_fixture.h"
#include "commands/view_commands.h"
#include "model/circuit_file.h"
#include "model/constructors.h"

namespace vorn::test {
namespace {

using ViewGestureTest = CommandsTest;

// The zoom after `steps` runs of a zoom command from 1.1.
float ZoomAfter(int steps) {
  auto w = std::make_unique<Workspace>();
  w->draw.ZoomFactor = 1.1f;
  for (int i = 0; i < steps; ++i) ZoomIn(*w);
  for (int i = 0; i > steps; --i) ZoomOut(*w);
  return w->draw.ZoomFactor;
}

TEST_F(ViewGestureTest, EachNotchOfTheWheelIsOneZoomStepWithinTheLimits) {
  struct Case {
    const char* what;
    std::vector<int> turns;
    int steps;  // zoom commands, in (+) or out (-)
  };
  const Case cases[] = {
      {"one notch away zooms in", {120}, 1},
      {"one notch back zooms out", {-120}, -1},
      {"two notches at once", {240}, 2},
      {"a fine wheel's turns add up to a notch", {40, 40, 39}, 0},
      {"... and make it once they do", {40, 40, 40}, 1},
      {"what is left counts towards the next notch", {180, 60}, 2},
      {"a turn the other way drops what was left", {100, -20, 100}, 0},
      {"zooming in stops at the limit", std::vector<int>(30, 120), 14},
      {"zooming out stops at the limit", std::vector<int>(30, -120), -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ws.draw.ZoomFactor = 1.1f;
    ws.input.WheelRemainder = 0;
    for (int turn : c.turns) TurnWheel(ws, turn);
    EXPECT_EQ(ws.draw.ZoomFactor, ZoomAfter(c.steps));
  }

  // A zoom is drawn at once; a running tool keeps the wheel out.
  ws.draw.ZoomFactor = 1.1f;
  surface.Clear();
  TurnWheel(ws, 120);
  EXPECT_TRUE(Redrawn());
  ws.app.ToolActive = true;
  TurnWheel(ws, 120);
  TurnWheel(ws, -240);
  EXPECT_EQ(ws.draw.ZoomFactor, ZoomAfter(1));
}

// At zoom 1.1 a pan step of 15 units is 16.5 pixels on the screen.
TEST_F(ViewGestureTest, AMiddleButtonDragPansOneStepPerStepCoveredWithinTheLimits) {
  struct Case {
    const char* what;
    float x, y;  // the circuit's leftmost and topmost origin
    std::vector<Pixel> path;
    float xAfter, yAfter;
  };
  const Case cases[] = {
      {"less than a step pans nothing", 100, 100, {{16, -16}}, 100, 100},
      {"one step right and one down", 100, 100, {{17, 17}}, 115, 115},
      {"steps add up along the path", 100, 100, {{10, 0}, {20, 0}, {40, 0}, {50, 0}}, 145, 100},
      {"back where it started, back where it was", 100, 100, {{50, 40}, {0, 0}}, 100, 100},
      {"left and up", 100, 100, {{-34, -50}}, 70, 55},
      {"right stops past 300", 280, 280, {{66, 66}}, 310, 310},
      {"left stops at 30", 60, 60, {{-99, -99}}, 30, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetCircuit(ws.circuit);
    ws.draw.ZoomFactor = 1.1f;
    AddPowerSource(ws.circuit, c.x, c.y);
    StartPanDrag(ws, 200, 200);
    for (const Pixel& p : c.path) DragPanTo(ws, 200 + p.x, 200 + p.y);
    EndPanDrag(ws);
    DragPanTo(ws, 0, 0);  // once the button is up, moves pan nothing
    EXPECT_EQ(ws.circuit.powerSource[1].x, c.xAfter);
    EXPECT_EQ(ws.circuit.powerSource[1].y, c.yAfter);
  }

  // Each step is the command itself: at zoom 2 a step is 30 pixels.
  ResetCircuit(ws.circuit);
  AddPowerSource(ws.circuit, 100, 100);
  AddCylinder(ws.circuit, 1, 200, 150);
  Circuit byCommands = ws.circuit;
  ws.draw.ZoomFactor = 2.0f;
  StartPanDrag(ws, 0, 0);
  DragPanTo(ws, 61, -31);
  EndPanDrag(ws);
  {
    auto w = std::make_unique<Workspace>();
    w->circuit = byCommands;
    w->draw.DrawSurface = &surface;
    PanRight(*w);
    PanRight(*w);
    PanUp(*w);
    byCommands = w->circuit;
  }
  EXPECT_EQ(SerializeCircuit(ws.circuit), SerializeCircuit(byCommands));

  // A drag begun while a tool runs pans nothing.
  ws.app.ToolActive = true;
  StartPanDrag(ws, 0, 0);
  DragPanTo(ws, 100, 100);
  EXPECT_EQ(SerializeCircuit(ws.circuit), SerializeCircuit(byCommands));
}

}  // namespace
}  // namespace vorn::test
