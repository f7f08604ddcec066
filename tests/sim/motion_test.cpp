// Cylinder motion, its two warnings, and what BeginStep does to valves and
// control elements.
#include "sim/motion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "sim_fixture.h"

namespace vorn::test {
namespace {

using namespace signal;

using MotionTest = SimTest;

// The two texts MoveCylinders sends to the host for a double-acting cylinder that cannot move.
// Both belongs to chambers that are On together; None belongs to Off with Off and to Blocked with
// Blocked. One chamber On against a Blocked one also holds the piston, but gives neither text.
constexpr const char* Both = "Les deux chambres du vérin sont alimentées !";
constexpr const char* None = "Aucune chambre n'est alimentée !";

// One row is one MoveCylinders call: chamber states and piston step before it, step and warning
// after it. Equal start and end also mean that nothing may be drawn.
struct MoveCase {
  std::uint8_t kind, chamber1, chamber2;
  std::int16_t start, end;
  const char* warning;  // nullptr for none
};

// A call moves a piston by at most one step, within 2 to 9. SpringReturn follows chamber 1 alone:
// On takes 2 to 3, Blocked holds 5, Off takes 5 to 4 even with chamber 2 On. SpringExtend mirrors
// this on chamber 2, so Off, On takes 4 to 5. The double-acting kinds need one chamber On and the
// other Off.
TEST_F(MotionTest, MoveCylinders) {
  const MoveCase cases[] = {
      {cylinderkind::SpringReturn, On, Off, 2, 3, nullptr},
      {cylinderkind::SpringReturn, On, Off, 9, 9, nullptr},
      {cylinderkind::SpringReturn, Blocked, Off, 5, 5, nullptr},
      {cylinderkind::SpringReturn, Off, Off, 5, 4, nullptr},
      {cylinderkind::SpringReturn, Off, On, 5, 4, nullptr},
      {cylinderkind::SpringReturn, Off, Off, 2, 2, nullptr},
      {cylinderkind::SpringExtend, Off, On, 4, 5, nullptr},
      {cylinderkind::SpringExtend, Off, Blocked, 4, 4, nullptr},
      {cylinderkind::SpringExtend, On, Off, 4, 3, nullptr},
      {cylinderkind::DoubleActing, On, On, 5, 5, Both},
      {cylinderkind::DoubleActing, Off, Off, 5, 5, None},
      {cylinderkind::DoubleActing, Blocked, Blocked, 5, 5, None},
      {cylinderkind::DoubleActing, On, Off, 5, 6, nullptr},
      {cylinderkind::DoubleActing, On, Blocked, 5, 5, nullptr},
      {cylinderkind::DoubleActing, Off, On, 5, 4, nullptr},
      {cylinderkind::DoubleActing, Blocked, On, 5, 5, nullptr},
      {cylinderkind::DoubleActing, On, Off, 9, 9, nullptr},
      {cylinderkind::DoubleActing, Off, On, 2, 2, nullptr},
      {cylinderkind::DoubleRod, Off, On, 5, 4, nullptr},
      {cylinderkind::Cushioned, On, On, 5, 5, Both},
      {cylinderkind::CushionedDoubleRod, On, Off, 5, 6, nullptr},
      {cylinderkind::Exhausted, On, Off, 5, 5, nullptr},
      {7, Off, Off, 5, 5, nullptr},  // a code no kind has
  };
  // Everything recorded is emptied for each row, because the checks read whole recordings: one
  // status left from an earlier row would make the count 2 instead of 1.
  for (const MoveCase& k : cases) {
    ResetCircuit(c);
    surface.Clear();
    host.statuses.clear();
    host.pauses.clear();
    AddCylinder(c, k.kind, 100, 100);
    Cylinder& cyl = c.cylinder[1];
    cyl.position = k.start;
    cyl.pointState[1] = k.chamber1;
    cyl.pointState[2] = k.chamber2;
    MoveCylinders(c, view);
    // std::to_string promotes the std::uint8_t fields to int, so a failing row shows a number;
    // streamed directly they would print as characters.
    const std::string what = "kind " + std::to_string(k.kind) + " chambers " +
                             std::to_string(k.chamber1) + "," + std::to_string(k.chamber2) +
                             " at " + std::to_string(k.start);
    EXPECT_EQ(cyl.position, k.end) << what;
    if (k.end == k.start) {
      EXPECT_TRUE(surface.lines.empty()) << what << ": not moved, not redrawn";
    } else {
      // An ASSERT, because front() and back() on an empty container are undefined. It ends the
      // whole test, so later rows are not run after such a failure.
      ASSERT_FALSE(surface.lines.empty()) << what;
      // White first and Black last shows the order of the repaint: the old symbol is erased before
      // the moved one is drawn. The other order would wipe parts of the new symbol.
      EXPECT_EQ(surface.lines.front().pen.colour, White) << what;
      EXPECT_EQ(surface.lines.back().pen.colour, Black) << what;
    }
    if (k.warning) {
      ASSERT_EQ(host.statuses.size(), 1u) << what;
      EXPECT_EQ(host.statuses[0].colour, 255u) << what;
      EXPECT_EQ(host.statuses[0].text, k.warning) << what;
      // Exactly one pause of 1000 goes with the one status; a second entry or another length fails
      // the comparison.
      EXPECT_EQ(host.pauses, std::vector<int>{1000}) << what;
    } else {
      EXPECT_TRUE(host.statuses.empty()) << what;
      EXPECT_TRUE(host.pauses.empty()) << what;
    }
  }
}

// The middle cylinder has both chambers On and its neighbours have none, so the texts come out as
// None, Both, None. That shows that the cylinders are reported in index order and that each one
// gets its own status and pause.
TEST_F(MotionTest, EachStuckCylinderPausesInTurn) {
  const std::uint8_t chambers[3][2] = {{Off, Off}, {On, On}, {Off, Off}};
  for (const auto& ch : chambers) {
    // The count is read before the call, giving y = 0, 100 and 200. After the call it is the index
    // of the new cylinder, which is why the next two lines can use it as a subscript.
    AddCylinder(c, cylinderkind::DoubleActing, 100, 100.0f * c.cylinder.count);
    c.cylinder[c.cylinder.count].pointState[1] = ch[0];
    c.cylinder[c.cylinder.count].pointState[2] = ch[1];
  }
  MoveCylinders(c, view);
  EXPECT_EQ(host.pauses, (std::vector<int>{1000, 1000, 1000}));
  ASSERT_EQ(host.statuses.size(), 3u);
  EXPECT_EQ(host.statuses[0].text, None);
  EXPECT_EQ(host.statuses[1].text, Both);
  EXPECT_EQ(host.statuses.back().text, None);
}

// Cylinder 2 has no chamber fed, the case that would be reported to a host. With a null host it
// has to stay at step 2 without a status or a pause, while cylinder 1, with chamber 1 On, still
// goes from 2 to 3.
TEST_F(MotionTest, WithoutAHostCylindersStillMove) {
  AddCylinder(c, cylinderkind::DoubleActing, 100, 100);
  AddCylinder(c, cylinderkind::DoubleActing, 100, 200);
  c.cylinder[1].pointState[1] = On;
  ws.host = nullptr;
  MoveCylinders(c, view);
  EXPECT_EQ(c.cylinder[1].position, 3);
  EXPECT_EQ(c.cylinder[2].position, 2);
}

struct RollerCase {
  const char* what;
  float ex, ey;
  bool touched;
};

// A cylinder at (100, 100), piston step 2: its rod end is at x = 302.8.
TEST_F(MotionTest, RollerSensing) {
  // Sideways the limit lies between 10.4 and 11.0 on either side of the rod end: 313.2 - 302.8 =
  // 10.4 touches, 313.8 - 302.8 = 11.0 does not. Vertically the element has to be below the
  // cylinder's y of 100: offsets 20 and 39 touch, 0, 40 and -10 do not.
  const RollerCase cases[] = {
      {"10.4 right of the rod end", 313.2f, 120, true},
      {"11.0 right", 313.8f, 120, false},
      {"10.4 left", 292.4f, 120, true},
      {"11.0 left", 291.8f, 120, false},
      {"level with the cylinder", 302.8f, 100, false},
      {"39 below", 302.8f, 139, true},
      {"40 below", 302.8f, 140, false},
      {"above", 302.8f, 90, false},
  };
  for (const RollerCase& k : cases) {
    // Each row is checked twice, first on the geometry alone and then through BeginStep, which
    // must set the element to 2 or leave it at 1 accordingly. The literal step 2 matches the step
    // of a newly added cylinder.
    EXPECT_EQ(RollerTouched(100, 100, 2, k.ex, k.ey), k.touched) << k.what;
    ResetCircuit(c);
    AddCylinder(c, cylinderkind::SpringReturn, 100, 100);
    AddControlElement(c, elementkind::RollerSwitch, 1, k.ex, k.ey);
    BeginStep(c, view);
    EXPECT_EQ(c.controlElement[1].position, k.touched ? 2 : 1) << k.what;
  }
  // At step 9 the rod end is at 100 + 312 = 412, so the spot touched at step 2 is 109.2 away and
  // no longer counts.
  EXPECT_TRUE(RollerTouched(100, 100, 9, 412, 120)) << "fully out at x + 312";
  EXPECT_FALSE(RollerTouched(100, 100, 9, 302.8f, 120));
}

// Sensing works from the stored step and ignores the kind, even where the drawing differs.
// Changing the drawn geometry of a kind must therefore not change which rollers it touches.
TEST_F(MotionTest, RollerSeesThePistonStepWhateverTheKind) {
  AddCylinder(c, cylinderkind::SpringExtend, 100, 100);  // drawn fully out at step 2
  AddControlElement(c, elementkind::RollerSwitch, 1, 302.8f,
                    120);  // where step 2's rod end is for the other kinds
  // Starts at 2, so ending at 1 proves an active release; had it started at 1, an untouched roller
  // would look the same.
  AddControlElement(c, elementkind::RollerSwitch, 2, 412, 120);  // where kind 2 draws its rod end
  BeginStep(c, view);
  EXPECT_EQ(c.controlElement[1].position, 2);
  EXPECT_EQ(c.controlElement[2].position, 1) << "released, not touched";
}

// One touching cylinder is enough, whichever index it has. Element 1 is reached only by cylinder 2
// and element 2 only by cylinder 1, so a loop that let the last cylinder decide would wrongly
// release element 2.
TEST_F(MotionTest, RollerTouchedByEitherOfTwoCylinders) {
  AddCylinder(c, cylinderkind::SpringReturn, 100, 100);
  AddCylinder(c, cylinderkind::DoubleActing, 100, 105);
  c.cylinder[1].position = 9;                                       // away from the roller
  AddControlElement(c, elementkind::RollerSwitch, 1, 302.8f, 120);  // touched by the second only
  AddControlElement(c, elementkind::RollerSwitch, 1, 412, 120);     // touched by the first only
  c.cylinder[2].position = 2;
  BeginStep(c, view);
  EXPECT_EQ(c.controlElement[1].position, 2);
  EXPECT_EQ(c.controlElement[2].position, 2);

  // Both cylinders at the same rod end: actuated once, like by one.
  ResetCircuit(c);
  surface.Clear();
  // Two cylinders at the same place both touch the roller, yet its position may change only once.
  // Acting per cylinder would repaint it again or toggle it back to 1.
  AddCylinder(c, cylinderkind::SpringReturn, 100, 100);
  AddCylinder(c, cylinderkind::SpringReturn, 100, 100);
  AddControlElement(c, elementkind::RollerSwitch, 1, 302.8f, 120);
  BeginStep(c, view);
  EXPECT_EQ(c.controlElement[1].position, 2);
  // Counts the erasing lines. They must make up half of the recording, so each white line has a
  // counterpart in another colour.
  const auto whiteLines = std::count_if(surface.lines.begin(), surface.lines.end(),
                                        [](const DrawnLine& l) { return l.pen.colour == White; });
  // Without this check an empty recording would satisfy the equality below as 0 = 0.
  EXPECT_GT(whiteLines, 0);
  EXPECT_EQ(2 * whiteLines, static_cast<long>(surface.lines.size())) << "one erase, one redraw";
}

// All elements start at 2 and go through a single BeginStep. The push button drops back to 1 by
// itself, the roller only because no cylinder touches it; the other kinds keep what the user set.
TEST_F(MotionTest, BeginStepReleasesPushButtonsOnly) {
  const struct {
    std::uint8_t kind;
    std::uint8_t after;
  } cases[] = {
      {elementkind::PushButton, 1},
      {elementkind::LatchingSwitch, 2},
      {elementkind::AndCell, 2},
      {elementkind::RollerSwitch, 1},  // no cylinder near
      {elementkind::HandContact2, 2},
      {elementkind::HandContact5, 2},
      {9, 2},  // a code a file may hold: a contact nothing works
  };
  for (const auto& k : cases) AddControlElement(c, k.kind, 2, 100, 100);
  BeginStep(c, view);
  // Elements are numbered from 1 and the table from 0, so element i belongs to row i - 1. This
  // holds because the elements were added in table order to an empty circuit.
  for (int i = 1; i <= c.controlElement.count; ++i)
    EXPECT_EQ(c.controlElement[i].position, cases[i - 1].after)
        << "kind " << int(cases[i - 1].kind);
}

// The end value is expected of the valve and of its right actuator alike; redrawn tells whether
// BeginStep may paint at all.
struct SpringCase {
  const char* what;
  std::uint8_t type, left, right, start, end;
  bool redrawn;
};

// BeginStep returns a valve only when a push button on the left faces a spring on the right, and
// repaints it even if it was already at 1. Piloted valves stay at 2 here, because their pilot
// lines are evaluated later by PropagateSignals. The closed 2/2 valve with push button and spring
// goes back at this point, as PropagateSignals leaves it alone.
TEST_F(MotionTest, BeginStepReturnsManualSpringValves) {
  const SpringCase cases[] = {
      {"push button and spring", valvetype::ThreeTwo, actuatorkind::PushButton,
       actuatorkind::Spring, 2, 1, true},
      {"push button and spring at rest, redrawn", valvetype::ThreeTwo, actuatorkind::PushButton,
       actuatorkind::Spring, 1, 1, true},
      {"closed 2/2 with push button and spring", valvetype::TwoTwoClosed, actuatorkind::PushButton,
       actuatorkind::Spring, 2, 1, true},
      {"push button and detent", valvetype::ThreeTwo, actuatorkind::PushButton,
       actuatorkind::Detent, 2, 2, false},
      {"monostable pilot valve", valvetype::ThreeTwo, actuatorkind::LeftPilot, actuatorkind::Spring,
       2, 2, false},
      {"bistable pilot valve", valvetype::FourTwo, actuatorkind::LeftPilot,
       actuatorkind::RightPilot, 2, 2, false},
  };
  for (const SpringCase& k : cases) {
    ResetCircuit(c);
    surface.Clear();
    AddValve(c, k.type, k.left, k.right, 200, 200, k.start);
    BeginStep(c, view);
    EXPECT_EQ(c.valve[1].position, k.end) << k.what;
    // The only valve in the circuit owns actuators 1 (left) and 2 (right). An actuator left behind
    // would be drawn in a position other than its valve's.
    EXPECT_EQ(c.valveActuator[2].position, k.end) << k.what;
    EXPECT_EQ(!surface.lines.empty(), k.redrawn) << k.what;
  }
}

}  // namespace
}  // namespace vorn::test
