// "Exécuter" driven like a user: clicks at the pixels of the devices and of
// the clock, timer ticks while the button is held, right click and Escape.
#include "run/run_mode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/menu_commands.h"
#include "run_mode_fixture.h"
#include "sim/sim_texts.h"
#include "workspace/tool_mode.h"

namespace vorn::test {
namespace {

// The last recorded segment from `from` to `to`, or nullptr.
const DrawnLine* LastSegment(const RecordingSurface& s, Pixel from, Pixel to) {
  for (auto it = s.lines.rbegin(); it != s.lines.rend(); ++it)
    if (it->from.x == from.x && it->from.y == from.y && it->to.x == to.x && it->to.y == to.y)
      return &*it;
  return nullptr;
}

// Whether a filled square in `colour` is centred on the pixel of (x, y).
bool MarkerAt(const RecordingSurface& s, Rgb colour, float x, float y, float zoom) {
  const int px = ToPixel(x, zoom);
  const int py = ToPixel(y, zoom);
  for (const DrawnPolygon& p : s.polygons) {
    if (p.points.size() != 4 || !p.brush.solid || p.brush.colour != colour) continue;
    const int cx = (p.points[0].x + p.points[1].x) / 2;
    const int cy = (p.points[0].y + p.points[2].y) / 2;
    if (cx == px && cy == py) return true;
  }
  return false;
}

class RunModeCycleTest : public RunModeTest {
 protected:
  Pixel At(float x, float y) const { return {ToPixel(x, d.ZoomFactor), ToPixel(y, d.ZoomFactor)}; }

  // The colour and width the line was last drawn with.
  template <class LineT>
  PenState LastDrawn(const LineT& line) const {
    const DrawnLine* seg = LastSegment(surface, At(line.vertexX[1], line.vertexY[1]),
                                       At(line.vertexX[2], line.vertexY[2]));
    EXPECT_NE(seg, nullptr);
    return seg ? seg->pen : PenState{};
  }
};

TEST_F(RunModeCycleTest, WholeCycleOfTheExampleThroughTheMouse) {
  BuildExample();
  ASSERT_EQ(d.ZoomFactor, 1.1f);
  const std::uint8_t pilotBefore = c.controlLine[pilotLine].state;

  ClickElement(button);
  Then([&] {
    EXPECT_TRUE(ws.input.RunPickActive) << "set while run mode waits";
    EXPECT_EQ(c.controlElement[button].position, 2) << "shown actuated at once";
    EXPECT_EQ(c.controlLine[pilotLine].state, pilotBefore) << "nothing propagates before the clock";
    EXPECT_EQ(c.valve[valve].position, 1);
    surface.Clear();
  });
  ClickClock();
  Then([&] {
    EXPECT_EQ(c.controlLine[pilotLine].state, signal::On);
    EXPECT_EQ(LastDrawn(c.controlLine[pilotLine]).colour, Magenta);
    EXPECT_EQ(c.valve[valve].position, 2);
    for (int line : {supplyLine, chamberLine}) {
      EXPECT_EQ(c.powerLine[line].state, signal::On);
      const PenState pen = LastDrawn(c.powerLine[line]);
      EXPECT_EQ(pen.colour, Red);
      EXPECT_EQ(pen.width, 2);
    }
    EXPECT_EQ(c.cylinder[cylinder].position, 3);
    EXPECT_EQ(c.controlElement[button].position, 1) << "back at rest at the next cycle";
    surface.Clear();
  });
  ClickClock();
  Then([&] {
    EXPECT_EQ(c.controlLine[pilotLine].state, signal::Off);
    EXPECT_EQ(LastDrawn(c.controlLine[pilotLine]).colour, Black);
    EXPECT_EQ(c.valve[valve].position, 1);
    EXPECT_EQ(c.powerLine[supplyLine].state, signal::On);
    EXPECT_EQ(c.powerLine[chamberLine].state, signal::Off);
    EXPECT_EQ(LastDrawn(c.powerLine[chamberLine]).colour, Black);
    EXPECT_EQ(c.cylinder[cylinder].position, 2);
  });
  RightPress();

  StartRun(ws);

  EXPECT_FALSE(ws.input.RunPickActive);
  EXPECT_EQ(host.PendingEvents(), 0u);
  ASSERT_EQ(host.statuses.size(), 5u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(host.statuses[i].colour, 0x00FF00u);
    EXPECT_EQ(host.statuses[i].text, RunPrompt);
  }
  EXPECT_EQ(host.statuses[3].colour, White) << "run mode's own exit";
  EXPECT_EQ(host.statuses[3].text, "Vorn");
  EXPECT_EQ(host.statuses[4].text, "Vorn") << "then the tool mode's";
  EXPECT_TRUE(host.pauses.empty());
  // The positions stay in the records, with the lines in their last states.
  EXPECT_EQ(c.powerLine[supplyLine].state, signal::On);
}

TEST_F(RunModeCycleTest, PromptKeepsItsBlanks) {
  EXPECT_EQ(std::string(RunPrompt),
            "<Exécuter>   Clic ou appui prolongé sur l'horloge pour faire écouler le temps" +
                std::string(16, ' ') + "Bouton Gauche  :  Action" + std::string(11, ' ') +
                "Bouton Droit : Retour ");
}

// Right click, Escape or "Retour", at once or after a device was operated:
// run mode ends without a time step.
TEST_F(RunModeCycleTest, CancelEndsWithoutATimeStep) {
  struct Case {
    const char* name;
    bool clickFirst;
    void (*cancel)(ScriptedHost&, Workspace&);
  };
  const std::vector<Case> cases = {
      {"right click", false, [](ScriptedHost& h, Workspace&) { h.Down(5, 5, MouseButton::Right); }},
      {"Escape", false, [](ScriptedHost& h, Workspace&) { h.Escape(); }},
      {"Escape after a click", true, [](ScriptedHost& h, Workspace&) { h.Escape(); }},
      {"Retour after a click", true,
       [](ScriptedHost& h, Workspace& w) { h.Do([&w] { EndTool(w); }); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResetCircuit(c);
    BuildExample();
    c.controlLine[pilotLine].state = signal::Undetermined;  // what the last step left
    c.cylinder[cylinder].pointState[1] = signal::On;
    host.statuses.clear();
    surface.Clear();
    if (k.clickFirst) ClickElement(button);
    k.cancel(host, ws);

    RunMode(ws);

    EXPECT_EQ(host.PendingEvents(), 0u);
    EXPECT_EQ(c.controlLine[pilotLine].state, signal::Undetermined) << "no propagation";
    EXPECT_EQ(c.cylinder[cylinder].position, 2) << "no motion";
    EXPECT_EQ(c.controlElement[button].position, k.clickFirst ? 2 : 1) << "kept as it was left";
    ASSERT_EQ(host.statuses.size(), 2u);
    EXPECT_EQ(host.statuses[0].text, RunPrompt);
    EXPECT_EQ(host.statuses[1].colour, White);
    EXPECT_EQ(host.statuses[1].text, "Vorn");
    EXPECT_FALSE(ws.input.RunPickActive);
    // Entering draws the clock even though the minute shown has not changed.
    bool clockCircle = false;
    for (const DrawnEllipse& e : surface.ellipses) clockCircle |= e.pen.colour == Green;
    EXPECT_TRUE(clockCircle);
  }
}

// A click on a valve changes it over only when it is worked by hand against a
// spring or a detent. The closed 2/2 valve with a spring stays in position 2
// for one time step and is back at the next cycle; the other valves with a
// spring fall back already in the propagation, before the air flows.
TEST_F(RunModeCycleTest, ValveClicksByActuators) {
  struct Case {
    const char* name;
    std::uint8_t type, left, right;
    bool marked;
    int afterClick;
    std::uint8_t outputDuringStep;  // point 4
    int afterStep;
  };
  const std::vector<Case> cases = {
      {"2/2 push button and spring", 3, 0, 2, true, 2, signal::On, 1},
      {"3/2 push button and spring", 0, 0, 2, true, 2, signal::Off, 1},
      {"3/2 push button and detent", 0, 0, 6, true, 2, signal::On, 2},
      {"3/2 pilot and spring", 0, 4, 2, false, 1, signal::Off, 1},
      {"3/2 pilot on both sides", 0, 4, 5, false, 1, signal::Off, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResetCircuit(c);
    surface.Clear();
    AddValve(c, k.type, k.left, k.right, 200, 200, 1);
    FeedPower(End(pick::Valve, 1, 1));
    const int output = Stub(c, c.powerLine, End(pick::Valve, 1, 4));
    std::size_t drawnBefore = 0;

    Then([&] {
      EXPECT_EQ(MarkerAt(surface, RunMarkerColour, 200, 200, d.ZoomFactor), k.marked);
      drawnBefore = surface.lines.size();
    });
    ClickValve(1);
    Then([&] {
      EXPECT_EQ(c.valve[1].position, k.afterClick);
      EXPECT_EQ(c.valveActuator[1].position, k.afterClick);
      EXPECT_EQ(surface.lines.size() > drawnBefore, k.afterClick != 1) << "redrawn when switched";
    });
    ClickClock();
    Then([&] {
      EXPECT_EQ(c.powerLine[output].state, k.outputDuringStep);
      EXPECT_EQ(c.valve[1].position, k.afterStep);
    });
    RightPress();
    RunMode(ws);
    EXPECT_EQ(host.PendingEvents(), 0u);
  }
}

// Every control element toggles at a click, whatever its kind; the next cycle
// releases push buttons and rollers but not latching switches.
TEST_F(RunModeCycleTest, ElementClicks) {
  struct Case {
    const char* name;
    std::uint8_t kind;
    int clicks;
    int afterClicks;
    std::uint8_t outputDuringStep;
    int afterStep;
  };
  const std::vector<Case> cases = {
      {"push button", elementkind::PushButton, 1, 2, signal::On, 1},
      {"push button clicked twice", elementkind::PushButton, 2, 1, signal::Off, 1},
      {"latching switch", elementkind::LatchingSwitch, 1, 2, signal::On, 2},
      {"roller switch", elementkind::RollerSwitch, 1, 2, signal::On, 1},
      {"AND cell", elementkind::AndCell, 1, 2, signal::Undetermined, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResetCircuit(c);
    AddControlElement(c, k.kind, 1, 100, 200);
    FeedControl(End(pick::ControlElement, 1, 2));
    const int output = Stub(c, c.controlLine, End(pick::ControlElement, 1, 3));
    for (int i = 0; i < k.clicks; ++i) ClickElement(1);
    Then([&] { EXPECT_EQ(c.controlElement[1].position, k.afterClicks); });
    ClickClock();
    Then([&] {
      EXPECT_EQ(c.controlLine[output].state, k.outputDuringStep);
      EXPECT_EQ(c.controlElement[1].position, k.afterStep);
    });
    host.Escape();
    RunMode(ws);
    EXPECT_EQ(host.PendingEvents(), 0u);
  }
}

// One step at the press; from the fifth timer tick after it, one more step at
// every tick while the button is held; none once it is released.
TEST_F(RunModeCycleTest, HoldingTheButtonOnTheClockRepeatsTheStep) {
  AddCylinder(c, cylinderkind::SpringReturn, 300, 60);
  FeedPower(End(pick::Cylinder, 1, 1));  // every step drives it out by one
  auto expectPosition = [&](int p) { Then([&, p] { EXPECT_EQ(c.cylinder[1].position, p); }); };

  PressOn(ClockX, ClockY);
  expectPosition(3);
  for (int tick = 1; tick <= 4; ++tick) host.Tick(true);
  expectPosition(3);
  host.Tick(true);  // the fifth
  expectPosition(4);
  host.Tick(true);
  expectPosition(5);
  host.Tick(true);
  expectPosition(6);
  host.Up();
  for (int tick = 1; tick <= 6; ++tick) host.Tick(false);
  expectPosition(6);
  RightPress();

  RunMode(ws);

  EXPECT_EQ(host.PendingEvents(), 0u);
  EXPECT_EQ(c.cylinder[1].position, 6);
  EXPECT_EQ(ws.input.HoldTicks, 0) << "the right press";
}

// A press that begins outside the drawing (the diagram window, a scroll bar,
// the menu) holds the physical button without the drawing seeing it: the timer
// repeats no click for it, neither where the drawing last saw the pointer nor
// after a press on the drawing whose release went elsewhere.
TEST_F(RunModeCycleTest, APressThatBeganOutsideTheDrawingRepeatsNothing) {
  AddCylinder(c, cylinderkind::SpringReturn, 300, 60);
  FeedPower(End(pick::Cylinder, 1, 1));  // every step drives it out by one
  auto expectPosition = [&](int p) { Then([&, p] { EXPECT_EQ(c.cylinder[1].position, p); }); };

  ClickClock();
  expectPosition(3);
  for (int tick = 1; tick <= 6; ++tick) host.Tick(false);
  for (int tick = 1; tick <= 14; ++tick) host.Tick(true);  // held elsewhere for 2 s
  host.Tick(false);
  expectPosition(3);

  // Pressed on the clock, released where the drawing did not see it, then
  // pressed elsewhere.
  PressOn(ClockX, ClockY);
  expectPosition(4);
  host.Tick(false);
  for (int tick = 1; tick <= 8; ++tick) host.Tick(true);
  expectPosition(4);
  RightPress();

  RunMode(ws);

  EXPECT_EQ(host.PendingEvents(), 0u);
  EXPECT_EQ(c.cylinder[1].position, 4);
}

// Quick clicks whose press and release come in one batch: each acts once, on
// a device and on the clock, and the timer repeats nothing after them.
TEST_F(RunModeCycleTest, TapsActOnceOnADeviceAndOnTheClock) {
  AddCylinder(c, cylinderkind::SpringReturn, 300, 60);
  FeedPower(End(pick::Cylinder, 1, 1));  // every step drives it out by one
  AddControlElement(c, elementkind::LatchingSwitch, 1, 100, 200);  // latching switch
  auto tapOn = [&](float x, float y) {
    host.Tap(ToPixel(x, d.ZoomFactor), ToPixel(y, d.ZoomFactor));
  };
  tapOn(100, 200);
  Then([&] { EXPECT_EQ(c.controlElement[1].position, 2); });
  tapOn(ClockX, ClockY);
  Then([&] { EXPECT_EQ(c.cylinder[1].position, 3); });
  for (int tick = 1; tick <= 6; ++tick) host.Tick(false);
  tapOn(ClockX, ClockY);
  Then([&] { EXPECT_EQ(c.cylinder[1].position, 4); });
  host.Tap(5, 5, MouseButton::Right);

  RunMode(ws);

  EXPECT_EQ(host.PendingEvents(), 0u);
  EXPECT_EQ(c.cylinder[1].position, 4);
  EXPECT_EQ(c.controlElement[1].position, 2);
}

TEST_F(RunModeCycleTest, HoldingTheButtonOnALatchingSwitchTogglesItAtEveryTick) {
  AddControlElement(c, elementkind::LatchingSwitch, 1, 100, 200);
  PressOn(100, 200);
  Then([&] { EXPECT_EQ(c.controlElement[1].position, 2); });
  for (int tick = 1; tick <= 4; ++tick) host.Tick(true);
  Then([&] { EXPECT_EQ(c.controlElement[1].position, 2); });
  host.Tick(true);
  Then([&] { EXPECT_EQ(c.controlElement[1].position, 1); });
  host.Tick(true);
  Then([&] { EXPECT_EQ(c.controlElement[1].position, 2); });
  host.Up();
  host.Tick(false);
  host.Escape();
  RunMode(ws);
  EXPECT_EQ(c.controlElement[1].position, 2);
}

// A cylinder that cannot move is reported in red, with a pause, and the prompt
// comes back at the next cycle.
TEST_F(RunModeCycleTest, CylinderWarningIsReplacedByThePrompt) {
  AddCylinder(c, cylinderkind::DoubleActing, 300, 60);  // double-acting, fed on neither side
  ClickClock();
  RightPress();
  RunMode(ws);
  ASSERT_EQ(host.statuses.size(), 4u);
  EXPECT_EQ(host.statuses[0].text, RunPrompt);
  EXPECT_EQ(host.statuses[1].colour, Red);
  EXPECT_EQ(host.statuses[1].text, simtext::NoChamberFed);
  EXPECT_EQ(host.statuses[2].text, RunPrompt);
  EXPECT_EQ(host.statuses[3].text, "Vorn");
  EXPECT_EQ(host.pauses, std::vector<int>{1000});
}

}  // namespace
}  // namespace vorn::test
