// Run mode driven through the scripted host at the pixel positions a user
// clicks, and the circuit of the whole-cycle example: a push button pilots a
// 3/2 valve with a spring, which feeds a single-acting cylinder.
#pragma once

#include <functional>

#include "clock/clock.h"
#include "render/primitives.h"
#include "run/run_mode.h"
#include "sim/sim_fixture.h"

namespace vorn::test {

class RunModeTest : public SimTest {
 protected:
  // A left click on the point (x, y) of the circuit at the current zoom.
  void ClickOn(float x, float y) { host.Click(ToPixel(x, d.ZoomFactor), ToPixel(y, d.ZoomFactor)); }
  void ClickClock() { ClickOn(ClockX, ClockY); }
  void ClickElement(int i) { ClickOn(c.controlElement[i].x, c.controlElement[i].y); }
  void ClickValve(int i) { ClickOn(c.valve[i].x, c.valve[i].y); }
  void PressOn(float x, float y) { host.Down(ToPixel(x, d.ZoomFactor), ToPixel(y, d.ZoomFactor)); }
  // Ends run mode; the release would never be read.
  void RightPress() { host.Down(5, 5, MouseButton::Right); }
  // Runs `check` at this point of the script, while run mode waits.
  void Then(std::function<void()> check) { host.Do(std::move(check)); }

  // The example: control source -> button point 2; button point 3 -> left
  // pilot of a 3/2 valve with pilot and spring; power source -> valve point 1;
  // valve point 4 -> point 1 of a single-acting cylinder at step 2.
  void BuildExample() {
    AddControlElement(c, elementkind::PushButton, 1, 100, 60);  // push button
    AddValve(c, valvetype::ThreeTwo, actuatorkind::LeftPilot, actuatorkind::Spring, 200, 200, 1);
    AddCylinder(c, cylinderkind::SpringReturn, 300, 60);
    button = c.controlElement.count;
    valve = c.valve.count;
    cylinder = c.cylinder.count;
    FeedControl(End(pick::ControlElement, button, 2));
    pilotLine = ControlLine(End(pick::ControlElement, button, 3), End(pick::Valve, valve, -1));
    supplyLine = FeedPower(End(pick::Valve, valve, 1));
    chamberLine = PowerLine(End(pick::Valve, valve, 4), End(pick::Cylinder, cylinder, 1));
  }

  int button = 0, valve = 0, cylinder = 0;
  int pilotLine = 0, supplyLine = 0, chamberLine = 0;
};

}  // namespace vorn::test
