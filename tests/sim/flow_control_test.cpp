// The one-way flow control: pressure through it either way, as through a
// line, and a cylinder's stroke that exhausts a chamber through it slowed to
// one position every `slowdown` time steps, the stroke the other way free.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "model/cylinder_geometry.h"
#include "sim/propagation.h"
#include "sim/time_step.h"
#include "sim_fixture.h"

namespace vorn::test {
namespace {

using namespace signal;

using FlowControlTest = SimTest;

// Pressure passes from either port to the other, blocked air too, on the
// supply's side of a valve or between the valve and the cylinder; the
// cylinder's chamber has it in the same step.
TEST_F(FlowControlTest, PassesPressureEitherWay) {
  struct Case {
    const char* what;
    bool beforeValve;   // between the supply and the valve, else between the valve and the cylinder
    int towardsSupply;  // the port facing the supply: 1 or 4
    std::uint8_t valveType, valvePosition;
    std::uint8_t chamber;
  } const cases[] = {
      {"after the valve, port 1 first", false, 1, valvetype::FourTwo, 2, On},
      {"after the valve, port 4 first", false, 4, valvetype::FourTwo, 2, On},
      {"before the valve, port 1 first", true, 1, valvetype::FourTwo, 2, On},
      {"before the valve, port 4 first", true, 4, valvetype::FourTwo, 2, On},
      {"vented output", false, 1, valvetype::FourTwo, 1, Off},
      {"closed output", false, 4, valvetype::TwoTwoClosed, 1, Blocked},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetCircuit(c);
    AddValve(c, k.valveType, actuatorkind::PushButton, actuatorkind::Detent, 200, 200,
             k.valvePosition);
    AddFlowControl(c, 100, 120);
    AddCylinder(c, cylinderkind::SpringReturn, 150, 60);
    const LineEnd near = End(pick::Valve, 2, k.towardsSupply);
    const LineEnd far = End(pick::Valve, 2, 5 - k.towardsSupply);
    if (k.beforeValve) {
      FeedPower(near);
      PowerLine(far, End(pick::Valve, 1, 1));
      PowerLine(End(pick::Valve, 1, 4), End(pick::Cylinder, 1, 1));
    } else {
      FeedPower(End(pick::Valve, 1, 1));
      PowerLine(End(pick::Valve, 1, 4), near);
      PowerLine(far, End(pick::Cylinder, 1, 1));
    }
    PropagateSignals(c, view);
    EXPECT_EQ(c.valve[1].position, k.valvePosition);
    EXPECT_EQ(c.cylinder[1].pointState[1], k.chamber);
    EXPECT_EQ(c.valve[2].position, 1) << "never switched";
  }
}

// The four passes take pressure across three parts before a chamber: a flow
// control after a valve behind a junction still moves the cylinder in the
// step; one junction more, its line is pressurised only in the last pass and
// the chamber stays vented.
TEST_F(FlowControlTest, AFlowControlIsOneOfTheThreePartsAStepCrosses) {
  for (const int junctions : {0, 1, 2}) {
    SCOPED_TRACE(junctions);
    ResetCircuit(c);
    AddValve(c, valvetype::ThreeTwo, actuatorkind::PushButton, actuatorkind::Detent, 200, 200, 2);
    AddFlowControl(c, 100, 120);
    AddCylinder(c, cylinderkind::SpringReturn, 150, 60);
    for (int j = 1; j <= junctions; ++j) AddPowerJunction(c, 40.0f * static_cast<float>(j), 300);
    if (junctions == 0) {
      FeedPower(End(pick::Valve, 1, 1));
    } else {
      FeedPower(End(pick::PowerJunction, 1));
      for (int j = 1; j < junctions; ++j)
        PowerLine(End(pick::PowerJunction, j), End(pick::PowerJunction, j + 1));
      PowerLine(End(pick::PowerJunction, junctions), End(pick::Valve, 1, 1));
    }
    PowerLine(End(pick::Valve, 1, 4), End(pick::Valve, 2, 1));
    const int last = PowerLine(End(pick::Valve, 2, 4), End(pick::Cylinder, 1, 1));
    PropagateSignals(c, view);
    EXPECT_EQ(c.powerLine[last].state, On);
    EXPECT_EQ(c.cylinder[1].pointState[1], junctions < 2 ? On : Off);
  }
}

// A double-acting cylinder behind a 4/2 valve worked by hand, with a flow
// control (or a plain line) between each output and its port: port 1 fills
// for the outstroke and empties on the instroke, port 2 the other way.
class SlowedCylinderTest : public SimTest {
 protected:
  // slowdown 0: no flow control on that port. With `shutOff`, a 2/2 valve
  // worked by hand (valve 1, open) feeds the 4/2 valve.
  void Build(std::uint16_t port1, std::uint16_t port2, bool reversed = false,
             bool shutOff = false) {
    ResetCircuit(c);
    if (shutOff) {
      AddValve(c, valvetype::TwoTwoClosed, actuatorkind::PushButton, actuatorkind::Detent, 300, 200,
               2);
      FeedPower(End(pick::Valve, 1, 1));
    }
    AddValve(c, valvetype::FourTwo, actuatorkind::PushButton, actuatorkind::Detent, 200, 200, 1);
    directional = c.valve.count;
    AddCylinder(c, cylinderkind::DoubleActing, 150, 60);
    if (shutOff)
      PowerLine(End(pick::Valve, 1, 4), End(pick::Valve, directional, 1));
    else
      FeedPower(End(pick::Valve, directional, 1));
    Join(End(pick::Valve, directional, 4), 1, port1, reversed);
    Join(End(pick::Valve, directional, 3), 2, port2, reversed);
  }

  void Join(LineEnd output, int port, std::uint16_t slowdown, bool reversed) {
    if (slowdown == 0) {
      PowerLine(output, End(pick::Cylinder, 1, port));
      return;
    }
    AddFlowControl(c, 100.0f * static_cast<float>(port), 120);
    const int fc = c.valve.count;
    c.valve.Extra(fc).settings.value = slowdown;
    // Either port may face the cylinder.
    PowerLine(output, End(pick::Valve, fc, reversed ? 4 : 1));
    PowerLine(End(pick::Valve, fc, reversed ? 1 : 4), End(pick::Cylinder, 1, port));
  }

  void Turn() { OperateValve(c, view, directional); }

  // The piston's position after each of `steps` time steps, one digit each.
  std::string Steps(int steps) {
    std::string positions;
    for (int t = 0; t < steps; ++t) {
      TimeStep(c, view);
      positions += std::to_string(c.cylinder[1].position);
    }
    return positions;
  }

  // The time steps from the click on the valve until the piston stands at `end`.
  int StrokeSteps(int end) {
    Turn();
    int steps = 0;
    while (c.cylinder[1].position != end && steps < 100) {
      const int before = c.cylinder[1].position;
      TimeStep(c, view);
      ++steps;
      EXPECT_LE(std::abs(c.cylinder[1].position - before), 1);
    }
    return steps;
  }

  int directional = 1;  // the 4/2 valve
};

TEST_F(SlowedCylinderTest, EachStrokeTakesItsSlowdownForEveryPosition) {
  struct Case {
    std::uint16_t port1, port2;
    bool reversed;
    int outSteps, inSteps;  // 7 positions each way
  } const cases[] = {
      {0, 0, false, 7, 7},  {1, 0, false, 7, 7},  {0, 1, true, 7, 7},   {0, 3, false, 21, 7},
      {0, 9, true, 63, 7},  {3, 0, true, 7, 21},  {9, 0, false, 7, 63}, {3, 9, false, 63, 21},
      {9, 3, true, 21, 63}, {1, 9, false, 63, 7},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("port 1 slowdown " + std::to_string(k.port1) + ", port 2 " +
                 std::to_string(k.port2) + (k.reversed ? ", reversed" : ""));
    Build(k.port1, k.port2, k.reversed);
    StartRun(c, view);
    EXPECT_EQ(Steps(2), "22") << "held in by port 2";
    EXPECT_EQ(StrokeSteps(RodOutPosition), k.outSteps);
    EXPECT_EQ(Steps(2), "99");
    EXPECT_EQ(StrokeSteps(RodInPosition), k.inSteps);
  }
}

// Slowdown 3 on the outstroke: it waits two steps and moves in the third.
TEST_F(SlowedCylinderTest, ASlowedStrokeMovesOnEveryThirdStep) {
  Build(0, 3);
  StartRun(c, view);
  Turn();
  EXPECT_EQ(Steps(21), "223334445556667778889");
}

// The steps waited count from the step the stroke begins: a stroke that
// turns back, or stops, waits the whole slowdown again.
TEST_F(SlowedCylinderTest, TheWaitStartsAgainWhenTheStrokeTurnsOrStops) {
  Build(3, 3);
  StartRun(c, view);
  Turn();
  EXPECT_EQ(Steps(5), "22333");  // two steps waited for the next position
  Turn();                        // back: its own three steps
  EXPECT_EQ(Steps(3), "332");
  Turn();  // out again: three steps, not one
  EXPECT_EQ(Steps(3), "223");
  // Turned back while the other way still waits, then out again: the
  // outstroke has forgotten the steps it waited before.
  EXPECT_EQ(Steps(2), "33");
  Turn();
  EXPECT_EQ(Steps(1), "3");
  Turn();
  EXPECT_EQ(Steps(3), "334");

  // The 2/2 valve closed, no chamber is fed: the cylinder stops.
  Build(0, 3, false, true);
  StartRun(c, view);
  Turn();
  EXPECT_EQ(Steps(4), "2233");
  OperateValve(c, view, 1);
  EXPECT_EQ(Steps(1), "3") << "stopped";
  OperateValve(c, view, 1);
  EXPECT_EQ(Steps(3), "334");
}

// A single-acting cylinder returned by its spring exhausts its only port:
// the return is slowed, the outstroke free.
TEST_F(SlowedCylinderTest, ASpringReturnIsSlowedThroughItsPort) {
  ResetCircuit(c);
  AddValve(c, valvetype::ThreeTwo, actuatorkind::PushButton, actuatorkind::Detent, 200, 200, 1);
  AddCylinder(c, cylinderkind::SpringReturn, 150, 60);
  FeedPower(End(pick::Valve, 1, 1));
  Join(End(pick::Valve, 1, 4), 1, 2, false);
  StartRun(c, view);
  EXPECT_EQ(StrokeSteps(RodOutPosition), 7);
  EXPECT_EQ(StrokeSteps(RodInPosition), 14);
}

}  // namespace
}  // namespace vorn::test
