// Valve switching by the pilots and the power phase.
#include <gtest/gtest.h>

#include <string>

#include "sim/motion.h"
#include "sim/propagation.h"
#include "sim_fixture.h"

namespace vorn::test {
namespace {

using namespace signal;

using PowerPropagationTest = SimTest;

// A row gives the valve, which of its pilots are fed, and its position before and after one
// PropagateSignals call. The redrawn flag is separate from start and end, because a spring valve
// at rest is repaintedwithout moving.
struct SwitchCase {
  const char* what;
  std::uint8_t type, left, right;
  bool pilotL, pilotR;
  std::uint8_t start, end;
  bool redrawn;
};

// On a three-position valve the left pilot alone gives 2, the right alone 3, none gives the centre
// 1, and both keep the position, so 3 stays 3. On a bistable valve left gives 2 and right gives 1,
// while none or both keep it. A spring takes the valve to 1 when no pilot holds it.
TEST_F(PowerPropagationTest, PilotsSwitchTheValves) {
  // Two rows look alike but differ: the closed 2/2 valve with a spring stays at 2, whereas the
  // open one returns to 1. The closed one is left to BeginStep, so treating all spring valves
  // alike here would break that row.
  const SwitchCase cases[] = {
      {"4/3 left pilot", valvetype::FourThree, actuatorkind::LeftPilot, actuatorkind::RightPilot,
       true, false, 1, 2, true},
      {"4/3 right pilot", valvetype::FourThree, actuatorkind::LeftPilot, actuatorkind::RightPilot,
       false, true, 1, 3, true},
      {"5/3 no pilot returns to centre", valvetype::FiveThree, actuatorkind::LeftPilot,
       actuatorkind::RightPilot, false, false, 2, 1, true},
      {"4/3 both pilots", valvetype::FourThree, actuatorkind::LeftPilot, actuatorkind::RightPilot,
       true, true, 3, 3, false},
      {"bistable left", valvetype::FourTwo, actuatorkind::LeftPilot, actuatorkind::RightPilot, true,
       false, 1, 2, true},
      {"bistable right", valvetype::FourTwo, actuatorkind::LeftPilot, actuatorkind::RightPilot,
       false, true, 2, 1, true},
      {"bistable neither keeps", valvetype::FourTwo, actuatorkind::LeftPilot,
       actuatorkind::RightPilot, false, false, 2, 2, false},
      {"bistable both keep", valvetype::FourTwo, actuatorkind::LeftPilot, actuatorkind::RightPilot,
       true, true, 2, 2, false},
      {"monostable falls back", valvetype::ThreeTwo, actuatorkind::LeftPilot, actuatorkind::Spring,
       false, false, 2, 1, true},
      {"monostable at rest still redrawn", valvetype::ThreeTwo, actuatorkind::LeftPilot,
       actuatorkind::Spring, false, false, 1, 1, true},
      {"closed 2/2 with spring waits", valvetype::TwoTwoClosed, actuatorkind::PushButton,
       actuatorkind::Spring, false, false, 2, 2, false},
      {"open 2/2 with spring returns", valvetype::TwoTwoOpen, actuatorkind::LeftPilot,
       actuatorkind::Spring, false, false, 2, 1, true},
      {"manual detent keeps", valvetype::ThreeTwo, actuatorkind::PushButton, actuatorkind::Detent,
       false, false, 2, 2, false},
      {"manual spring returns", valvetype::ThreeTwo, actuatorkind::PushButton, actuatorkind::Spring,
       false, false, 2, 1, true},
  };
  for (const SwitchCase& k : cases) {
    ResetCircuit(c);
    AddValve(c, k.type, k.left, k.right, 200, 200, k.start);
    // Point -1 of a valve is its left pilot and point 0 its right pilot; ports are numbered from
    // 1. Swapping the two would exchange the results 2 and 3 of the 4/3 rows.
    if (k.pilotL) FeedControl(End(pick::Valve, 1, -1));
    if (k.pilotR) FeedControl(End(pick::Valve, 1, 0));
    // Cleared after the circuit is built, so that redrawn reflects only what PropagateSignals
    // paints.
    surface.Clear();
    PropagateSignals(c, view);
    // The valve and both actuators each store a position, and the three have to agree after every
    // switch.
    EXPECT_EQ(c.valve[1].position, k.end) << k.what;
    EXPECT_EQ(c.valveActuator[1].position, k.end) << k.what;
    EXPECT_EQ(c.valveActuator[2].position, k.end) << k.what;
    EXPECT_EQ(!surface.lines.empty(), k.redrawn) << k.what;
  }
}

// p3 and p4 are the states expected at points 3 and 4, on the valve itself and on a line attached
// to each.
struct PortCase {
  std::uint8_t type, position;
  bool supplied;
  std::uint8_t p3, p4;
};

// With point 1 supplied, types 0 to 2 pass pressure to point 3 in position 1 and to point 4 in
// position 2. Types 5 and 6 use position 3 for point 3 and position 2 for point 4, and block both
// in position 1, supplied or not. Blocked is a state of its own: without supply an open path reads
// Off, but a closed one still reads Blocked.
TEST_F(PowerPropagationTest, ValvePorts) {
  const PortCase cases[] = {
      {0, 1, true, On, Off},          {0, 2, true, Off, On},
      {1, 1, true, On, Off},          {1, 2, true, Off, On},
      {2, 1, true, On, Off},          {2, 2, true, Off, On},
      {3, 1, true, On, Blocked},      {3, 2, true, Off, On},
      {3, 1, false, Off, Blocked},    {4, 1, true, On, On},
      {4, 2, true, Off, Blocked},     {4, 1, false, Off, Off},
      {5, 1, true, Blocked, Blocked}, {5, 2, true, Off, On},
      {5, 3, true, On, Off},          {6, 1, false, Blocked, Blocked},
      {6, 2, true, Off, On},          {6, 3, true, On, Off},
  };
  for (const PortCase& k : cases) {
    ResetCircuit(c);
    const bool three = IsThreePositionValve(k.type);
    // Manual valves with a detent stay put; the three-position ones are held by a pilot.
    AddValve(c, k.type, three ? 4 : 0, three ? 5 : 6, 200, 200, k.position);
    // A three-position valve without a pilot would move to 1 during propagation. Rows for position
    // 2 therefore feed the left pilot and rows for position 3 the right one; position 1 needs
    // neither.
    if (three && k.position == 2) FeedControl(End(pick::Valve, 1, -1));
    if (three && k.position == 3) FeedControl(End(pick::Valve, 1, 0));
    if (k.supplied) FeedPower(End(pick::Valve, 1, 1));
    // A line on each output shows that the port state, Blocked included, is handed on to whatever
    // is connected there.
    const int out3 = Stub(c, c.powerLine, End(pick::Valve, 1, 3));
    const int out4 = Stub(c, c.powerLine, End(pick::Valve, 1, 4));
    PropagateSignals(c, view);
    const std::string what = "type " + std::to_string(k.type) + " position " +
                             std::to_string(k.position) + (k.supplied ? "" : " unsupplied");
    // If the valve had moved, the expected port states would belong to another position, so the
    // test stops instead of reporting misleading port failures.
    ASSERT_EQ(c.valve[1].position, k.position) << what;
    EXPECT_EQ(c.valve[1].pointState[3], k.p3) << what;
    EXPECT_EQ(c.valve[1].pointState[4], k.p4) << what;
    EXPECT_EQ(c.powerLine[out3].state, k.p3) << what;
    EXPECT_EQ(c.powerLine[out4].state, k.p4) << what;
    // Points 2 and 5 stay Off in every row, even when the neighbouring ports are On or Blocked.
    EXPECT_EQ(c.valve[1].pointState[2], Off) << what;
    EXPECT_EQ(c.valve[1].pointState[5], Off) << what;
  }
}

// Pressure crosses one junction per pass; a chamber takes only what its line
// carried by the end of pass 3.
TEST_F(PowerPropagationTest, FourPassesReachThreeJunctionsBeforeTheChamber) {
  // With 3 junctions the last line is On in pass 3, just in time for the chamber in pass 4. With 4
  // the line is On only in pass 4, so the chamber stays Off. With 5 even the line is not reached.
  // Changing the number of passes, or their order within a pass, shifts these rows.
  struct {
    int junctions;
    std::uint8_t line, chamber;
  } const cases[] = {{3, On, On}, {4, On, Off}, {5, Off, Off}};
  for (const auto& k : cases) {
    ResetCircuit(c);
    AddCylinder(c, cylinderkind::SpringReturn, 300, 100);
    for (int i = 1; i <= k.junctions; ++i) AddPowerJunction(c, 40.0f * static_cast<float>(i), 300);
    FeedPower(End(pick::PowerJunction, 1));
    // Links neighbouring junctions only, so 3 junctions give 2 links; the line to the chamber then
    // leaves the last junction.
    for (int i = 1; i < k.junctions; ++i)
      PowerLine(End(pick::PowerJunction, i), End(pick::PowerJunction, i + 1));
    const int last = PowerLine(End(pick::PowerJunction, k.junctions), End(pick::Cylinder, 1, 1));
    PropagateSignals(c, view);
    EXPECT_EQ(c.powerLine[last].state, k.line) << k.junctions << " junctions";
    EXPECT_EQ(c.cylinder[1].pointState[1], k.chamber) << k.junctions << " junctions";
  }
}

// The supply enters on the first line at point 1, and the second line has no source of its own. It
// has to pick up On from the shared point and carry it through the junction to the stub, rather
// than stay Off because the point is already served.
TEST_F(PowerPropagationTest, SecondLineAtTheSupplyPointIsFedFromTheFirst) {
  AddValve(c, valvetype::ThreeTwo, actuatorkind::PushButton, actuatorkind::Detent, 200, 200, 1);
  AddPowerJunction(c, 300, 300);
  FeedPower(End(pick::Valve, 1, 1));
  const int second = PowerLine(End(pick::Valve, 1, 1), End(pick::PowerJunction, 1));
  const int beyond = Stub(c, c.powerLine, End(pick::PowerJunction, 1));
  PropagateSignals(c, view);
  EXPECT_EQ(c.powerLine[second].state, On);
  EXPECT_EQ(c.powerJunction[1].state, On);
  EXPECT_EQ(c.powerLine[beyond].state, On);
}

TEST_F(PowerPropagationTest, JunctionTakesTheLastPressurisedLine) {
  // A blocked output and a fed line, both determined in pass 1, meet at J in
  // pass 2: the later line in table order wins.
  for (const bool blockedFirst : {true, false}) {
    // Only the creation order of the two lines meeting at j differs between the runs. After the
    // supply line, blocked then fed ends On, and fed then blocked ends Blocked. Reordering the
    // line table would therefore change simulation results.
    ResetCircuit(c);
    AddValve(c, valvetype::TwoTwoClosed, actuatorkind::PushButton, actuatorkind::Detent, 200, 200,
             1);  // closed 2/2 at rest: point 4 blocked
    AddPowerJunction(c, 300, 300);
    AddPowerJunction(c, 400, 300);
    const LineEnd j0 = End(pick::PowerJunction, 1), j = End(pick::PowerJunction, 2);
    FeedPower(j0);
    if (blockedFirst) PowerLine(End(pick::Valve, 1, 4), j);
    PowerLine(j0, j);
    if (!blockedFirst) PowerLine(End(pick::Valve, 1, 4), j);
    PropagateSignals(c, view);
    EXPECT_EQ(c.powerJunction[2].state, blockedFirst ? On : Blocked);
  }
}

// A 4/3 valve without pilots goes to its centre and blocks both outputs, so the
// double-acting cylinder behind it has no chamber fed.
TEST_F(PowerPropagationTest, CentreOfAThreePositionValveHoldsTheCylinder) {
  // Starts in position 2 with no pilot fed, so reaching 1 shows that the valve centred itself
  // within the same call. The ports are then determined for the centre, not for the position it
  // started in.
  AddValve(c, valvetype::FourThree, actuatorkind::LeftPilot, actuatorkind::RightPilot, 200, 200, 2);
  AddCylinder(c, cylinderkind::DoubleActing, 150, 60);
  // Mid-stroke, so that a wrong move in either direction would show; at 2 or 9 one direction is
  // stopped by the end of travel.
  c.cylinder[1].position = 5;
  FeedPower(End(pick::Valve, 1, 1));
  PowerLine(End(pick::Valve, 1, 4), End(pick::Cylinder, 1, 1));
  PowerLine(End(pick::Valve, 1, 3), End(pick::Cylinder, 1, 2));
  PropagateSignals(c, view);
  EXPECT_EQ(c.valve[1].position, 1);
  EXPECT_EQ(c.cylinder[1].pointState[1], Blocked);
  EXPECT_EQ(c.cylinder[1].pointState[2], Blocked);
  // Has to follow PropagateSignals, since it reads the chamber states left there. Blocked on both
  // sides counts as no chamber fed, which gives the warning as well as the hold.
  MoveCylinders(c, view);
  EXPECT_EQ(c.cylinder[1].position, 5);
  ASSERT_EQ(host.statuses.size(), 1u);
  EXPECT_EQ(host.statuses[0].colour, 255u);
  EXPECT_EQ(host.statuses[0].text, "Aucune chambre n'est alimentée !");
  EXPECT_EQ(host.pauses, std::vector<int>{1000});
}

TEST_F(PowerPropagationTest, BothChambersFedIsReported) {
  AddCylinder(c, cylinderkind::DoubleActing, 150, 60);
  FeedPower(End(pick::Cylinder, 1, 1));
  FeedPower(End(pick::Cylinder, 1, 2));
  // Fills both chambers from their own supply lines; without this call MoveCylinders would find
  // them unfed and report the other text.
  PropagateSignals(c, view);
  MoveCylinders(c, view);
  EXPECT_EQ(c.cylinder[1].position, 2);
  ASSERT_EQ(host.statuses.size(), 1u);
  EXPECT_EQ(host.statuses[0].colour, 255u);
  EXPECT_EQ(host.statuses[0].text, "Les deux chambres du vérin sont alimentées !");
  EXPECT_EQ(host.pauses, std::vector<int>{1000});
}

}  // namespace
}  // namespace vorn::test
