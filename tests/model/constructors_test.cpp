/*
 * Checks what the Add functions put into a new record and what the two reset functions clear. Each
 * fixture test starts from a reset circuit, adds components at a chosen origin and compares the
 * resulting points with coordinates worked out by hand. Records and points are numbered from 1,
 * except that valve points run from -1 to 5. The last two tests set values by hand first, to tell
 * what a reset overwrites from what it keeps.
 */
#include "model/constructors.h"

#include <gtest/gtest.h>

#include <cstring>

#include "model/circuit.h"

namespace vorn {
namespace {

struct Point {
  float x, y;
};

// Each coordinate is computed in double from the origin and rounded once to a
// float: for these origins, exactly the float nearest the decimal result.
void ExpectPoint(float x, float y, Point want, const char* what) {
  // Exact comparison is intended: EXPECT_FLOAT_EQ would accept a float a few steps away and miss a
  // change in rounding.
  EXPECT_EQ(x, want.x) << what;
  EXPECT_EQ(y, want.y) << what;
}

class ConstructorsTest : public ::testing::Test {
 protected:
  // Runs before each fixture test. Without zero counts the first component added would not land at
  // index 1, where the tests look for it.
  void SetUp() override { ResetCircuit(c); }
  Circuit c;
};

TEST_F(ConstructorsTest, CylinderPortsLieBelowTheBody) {
  AddCylinder(c, cylinderkind::SpringReturn, 10, 30);
  ASSERT_EQ(c.cylinder.count, 1);
  const Cylinder& r = c.cylinder[1];
  // Offsets from the origin (10, 30): x + 7.8 and x + 148.2 for the two ports, y + 30.6 for both.
  ExpectPoint(r.pointX[1], r.pointY[1], {17.8f, 60.6f}, "port 1");
  ExpectPoint(r.pointX[2], r.pointY[2], {158.2f, 60.6f}, "port 2");
  // AddCylinder takes no position argument; 2 is the one it sets itself.
  EXPECT_EQ(r.position, 2);
  EXPECT_EQ(r.kind, cylinderkind::SpringReturn);
}

TEST_F(ConstructorsTest, FiveTwoValveWithItsActuators) {
  AddValve(c, valvetype::FiveTwo, actuatorkind::LeftPilot, actuatorkind::RightPilot, 100, 200, 1);
  ASSERT_EQ(c.valve.count, 1);
  ASSERT_EQ(c.valveActuator.count, 2);
  const Valve& v = c.valve[1];
  // Listed from point -1 to point 5, so point p is want[p + 1]. For the origin (100, 200), point
  // -1 lies at 100 - 18 = 82 and point 1 at (100 + 54, 200 + 18).
  const Point want[7] = {{82, 200},     {226, 200},    {154, 218},   {164.8f, 218},
                         {164.8f, 182}, {143.2f, 182}, {143.2f, 218}};
  for (int p = -1; p <= 5; ++p)
    ExpectPoint(v.pointX[p], v.pointY[p], want[p + 1], ("point " + std::to_string(p)).c_str());
  // AddValve also creates the two actuators and links them by index, left before right. Their
  // kinds are stored both in the valve and in the actuator records, and both copies are checked.
  EXPECT_EQ(v.leftActuator, 1);
  EXPECT_EQ(v.rightActuator, 2);
  EXPECT_EQ(v.leftActuatorKind, actuatorkind::LeftPilot);
  EXPECT_EQ(v.rightActuatorKind, actuatorkind::RightPilot);
  EXPECT_EQ(v.position, 1);
  EXPECT_EQ(v.valveType, valvetype::FiveTwo);
  ExpectPoint(c.valveActuator[1].x, c.valveActuator[1].y, {100, 200}, "left actuator");
  ExpectPoint(c.valveActuator[2].x, c.valveActuator[2].y, {172, 200}, "right actuator");
  // The actuators take over the start position given to the valve.
  for (int a = 1; a <= 2; ++a) EXPECT_EQ(c.valveActuator[a].position, 1);
  EXPECT_EQ(c.valveActuator[1].kind, actuatorkind::LeftPilot);
  EXPECT_EQ(c.valveActuator[2].kind, actuatorkind::RightPilot);
}

TEST_F(ConstructorsTest, ThreePositionValveIsWider) {
  AddValve(c, valvetype::FourThree, actuatorkind::LeftPilot, actuatorkind::RightPilot, 100, 200, 1);
  const Valve& v = c.valve[1];
  // Compared with the two-position valve at the same origin, the left point moves from 82 to 46
  // and the right one from 226 to 262, 36 units outwards each. The right actuator also moves by
  // 36, from 172 to 208.
  ExpectPoint(v.pointX[-1], v.pointY[-1], {46, 200}, "left pilot");
  ExpectPoint(v.pointX[0], v.pointY[0], {262, 200}, "right pilot");
  ExpectPoint(c.valveActuator[2].x, c.valveActuator[2].y, {208, 200}, "right actuator");
}

TEST_F(ConstructorsTest, TwoTwoValvesShareOnePortColumn) {
  for (std::uint8_t type : {valvetype::TwoTwoClosed, valvetype::TwoTwoOpen}) {
    AddValve(c, type, actuatorkind::PushButton, actuatorkind::Spring, 100, 200, 1);
    // The second pass adds to the same circuit, so the newest valve is found through the count.
    const Valve& v = c.valve[c.valve.count];
    ExpectPoint(v.pointX[1], v.pointY[1], {154, 218}, "port 1");
    ExpectPoint(v.pointX[5], v.pointY[5], {154, 218}, "port 5");
    ExpectPoint(v.pointX[4], v.pointY[4], {154, 182}, "port 4");
  }
  // Actuator indexes keep growing with the valve index.
  EXPECT_EQ(c.valve[2].leftActuator, 3);
  // Two actuators per valve: the first valve took 1 and 2, the second gets 3 and 4.
  EXPECT_EQ(c.valve[2].rightActuator, 4);
}

TEST_F(ConstructorsTest, ContactsAndLogicCellsHaveTheirOwnPoints) {
  AddControlElement(c, elementkind::RollerSwitch, 1, 120, 450);
  AddControlElement(c, elementkind::AndCell, 1, 120, 450);
  // Both elements share the origin (120, 450), so the tables differ only through the kind: point 1
  // is at (-12, +30) from the origin for the contact and at (-18, +6) for the logic cell.
  const Point contact[3] = {{108, 480}, {108, 492}, {132, 492}};
  const Point cell[3] = {{102, 456}, {102, 468}, {138, 468}};
  for (int p = 1; p <= 3; ++p) {
    ExpectPoint(c.controlElement[1].pointX[p], c.controlElement[1].pointY[p], contact[p - 1],
                "contact");
    ExpectPoint(c.controlElement[2].pointX[p], c.controlElement[2].pointY[p], cell[p - 1],
                "logic cell");
  }
  EXPECT_EQ(c.controlElement[1].position, 1);
}

TEST_F(ConstructorsTest, MemoryPoints) {
  AddMemory(c, 1, 100, 100);
  const Memory& m = c.memory[1];
  // Points 1 and 2 lie 36 units left of the origin and point 3 as far right; point 4 is 36 below
  // it.
  const Point want[4] = {{64, 107.2f}, {64, 121.6f}, {136, 107.2f}, {100, 136}};
  for (int p = 1; p <= 4; ++p) ExpectPoint(m.pointX[p], m.pointY[p], want[p - 1], "memory");
  EXPECT_EQ(m.position, 1);
}

TEST_F(ConstructorsTest, SequencerHasAllEightStepsWhateverItsCount) {
  AddSequencer(c, 3, 20, 330);
  const Sequencer& s = c.sequencer[1];
  // Points 1 to 8 and 9 to 16 form two rows, 32.4 below and above the origin. Column n is at 20 +
  // (n - 0.25) * 43.2, so the first is at 20 + 32.4 = 52.4.
  ExpectPoint(s.pointX[1], s.pointY[1], {52.4f, 362.4f}, "point 1");
  ExpectPoint(s.pointX[9], s.pointY[9], {52.4f, 297.6f}, "point 9");
  ExpectPoint(s.pointX[17], s.pointY[17], {9.2f, 317.04f}, "point 17");
  ExpectPoint(s.pointX[20], s.pointY[20], {9.2f, 342.96f}, "point 20");
  // Here x is 20 + 3.75 * 43.2 = 182, to the right of the third step's column at 138.8.
  ExpectPoint(s.pointX[21], s.pointY[21], {182, 317.04f}, "point 21");
  ExpectPoint(s.pointX[22], s.pointY[22], {182, 342.96f}, "point 22");
  // Steps 4 .. 8 exist, 43.2 units apart, although the sequencer has three.
  // 20 + 7.75 * 43.2 = 354.8; single-precision arithmetic would give 354.80002.
  ExpectPoint(s.pointX[8], s.pointY[8], {354.8f, 362.4f}, "point 8");
  ExpectPoint(s.pointX[16], s.pointY[16], {354.8f, 297.6f}, "point 16");
  EXPECT_EQ(s.currentStep, 0);
  EXPECT_EQ(s.stepCount, 3);
}

TEST_F(ConstructorsTest, JunctionsStartIdle) {
  AddPowerJunction(c, 1, 2);
  AddControlJunction(c, 3, 4);
  EXPECT_EQ(c.powerJunction[1].state, signal::Off);
  EXPECT_EQ(c.controlJunction[1].state, signal::Undetermined);
}

TEST(ResetCircuit, EmptiesEveryTableAndUnattachesEveryLineSlot) {
  Circuit c;
  // Fills the whole circuit with a known byte, so a field that reads as reset below must have been
  // written by ResetCircuit.
  std::memset(static_cast<void*>(&c), 0x5A, sizeof c);
  ResetCircuit(c);
  c.ForEachTable([](const auto& t) { EXPECT_EQ(t.count, 0); });
  // The loops visit the slots by number because the counts are already zero; the reset must reach
  // unused lines too.
  for (int i = 1; i <= 100; ++i) {
    EXPECT_EQ(c.powerLine[i].ends[1].kind, pick::None);
    EXPECT_EQ(c.powerLine[i].ends[2].kind, pick::None);
    EXPECT_EQ(c.powerLine[i].state, signal::Off);
  }
  for (int i = 1; i <= 200; ++i) {
    EXPECT_EQ(c.controlLine[i].ends[2].kind, pick::None);
    EXPECT_EQ(c.controlLine[i].state, signal::Undetermined);
  }
  for (int i = 1; i <= 35; ++i) EXPECT_EQ(c.valve[i].pointState[5], signal::Off);
  for (int i = 1; i <= 60; ++i) EXPECT_EQ(c.controlElement[i].position, 0);
  EXPECT_EQ(c.pickFloor[table::Valve], 0);
  // Coordinates of unused slots are left alone.
  float stale;
  // Builds the float that the fill pattern produces and compares bytes, which shows the coordinate
  // was not touched.
  std::memset(&stale, 0x5A, sizeof stale);
  EXPECT_EQ(std::memcmp(&c.cylinder[3].x, &stale, sizeof stale), 0);
}

TEST(ResetRunState, ResetsStateBytesOnlyAndKeepsPositions) {
  Circuit c;
  ResetCircuit(c);
  AddValve(c, valvetype::ThreeTwo, actuatorkind::PushButton, actuatorkind::Spring, 0, 0, 2);
  AddCylinder(c, cylinderkind::DoubleActing, 0, 0);
  AddSequencer(c, 3, 0, 0);
  AddControlElement(c, elementkind::PushButton, 2, 0, 0);
  // From here to the call, states and positions get values other than the reset ones, so that both
  // a missed state and a position cleared by mistake would show.
  c.cylinder[1].position = 9;
  c.valve[1].pointState[3] = signal::On;
  c.cylinder[1].pointState[2] = signal::Blocked;
  c.controlElement[1].pointState[3] = signal::On;
  for (int p = 1; p <= SequencerPoints; ++p) c.sequencer[1].pointState[p] = signal::On;
  c.sequencer[1].currentStep = 2;

  ResetRunState(c);

  EXPECT_EQ(c.valve[1].position, 2);
  EXPECT_EQ(c.cylinder[1].position, 9);
  EXPECT_EQ(c.sequencer[1].currentStep, 2);
  EXPECT_EQ(c.controlElement[1].position, 2);
  EXPECT_EQ(c.valve[1].pointState[3], signal::Off);
  EXPECT_EQ(c.cylinder[1].pointState[2], signal::Off);
  // The idle value depends on the component: control elements return to Undetermined, while valve,
  // cylinder and sequencer points return to Off.
  EXPECT_EQ(c.controlElement[1].pointState[3], signal::Undetermined);
  for (int p = 1; p <= SequencerPoints; ++p) EXPECT_EQ(c.sequencer[1].pointState[p], signal::Off);
}

}  // namespace
}  // namespace vorn
