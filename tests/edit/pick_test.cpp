/*
 * Checks how a pointer position becomes a picked record. Each test fills the circuit, queues
 * events on the scripted host and calls Pick, which runs until a record is hit or the pick is
 * cancelled; the result, the marker list and the recorded drawing are then examined. Marking and
 * hitting are tested separately, because a record can be hit without having a marker. The events
 * must be queued before the call, and those behind the one that ends the pick stay in the queue
 * for the next call.
 */
#include "edit/pick.h"

#include <functional>
#include <string>
#include <vector>

#include "commands/menu_commands.h"
#include "edit/edit_fixture.h"
#include "workspace/tool_mode.h"

namespace vorn {
namespace {

using test::EditTest;

constexpr Rgb MarkerColour = 0xFF0000;

class PickTest : public EditTest {
 protected:
  // Uses the fixture's workspace with a fixed marker colour, so the tests differ only in mode,
  // circuit and events.
  PickResult Pick(std::uint8_t mode) { return PickComponent(ws, mode, MarkerColour); }
};

// Two candidates 6 pixels either side of the click, too far for the hover
// snap: the order of the tests decides, not the order of the markers.
struct OrderCase {
  std::string name;
  // Receives the x of the record that should win and of the one that should lose; both are at y
  // 100.
  std::function<void(Circuit&, float winnerX, float loserX)> build;
  PickResult expected;
};

TEST_F(PickTest, EarlierTableInTheTestOrderWinsAndLowerIndexWithinATable) {
  // Where two tables compete, the loser is created first, so order of creation cannot explain the
  // result. In the last case the winner has to come first, because there the lower index decides.
  const std::vector<OrderCase> cases = {
      {"power source beats valve",
       [](Circuit& c, float w, float l) {
         AddValve(c, valvetype::ThreeTwo, actuatorkind::PushButton, actuatorkind::Detent, l, 100,
                  1);
         AddPowerSource(c, w, 100);
       },
       {pick::PowerSource, 1}},
      {"valve beats cylinder",
       [](Circuit& c, float w, float l) {
         AddCylinder(c, cylinderkind::SpringReturn, l, 100);
         AddValve(c, valvetype::ThreeTwo, actuatorkind::PushButton, actuatorkind::Detent, w, 100,
                  1);
       },
       {pick::Valve, 1}},
      {"cylinder beats power line",
       [](Circuit& c, float w, float l) {
         test::AddStraightLine(c.powerLine, l, 100);
         AddCylinder(c, cylinderkind::SpringReturn, w, 100);
       },
       {pick::Cylinder, 1}},
      {"power junction beats control source",
       [](Circuit& c, float w, float l) {
         AddControlSource(c, l, 100);
         AddPowerJunction(c, w, 100);
       },
       {pick::PowerJunction, 1}},
      {"control element beats text",
       [](Circuit& c, float w, float l) {
         test::AddLabel(c, l, 100);
         AddControlElement(c, elementkind::PushButton, 1, w, 100);
       },
       {pick::ControlElement, 1}},
      {"power line beats control line",
       [](Circuit& c, float w, float l) {
         test::AddStraightLine(c.controlLine, l, 100);
         test::AddStraightLine(c.powerLine, w, 100);
       },
       {pick::PowerLine, 1}},
      {"lower index wins",
       [](Circuit& c, float w, float l) {
         AddValve(c, valvetype::ThreeTwo, actuatorkind::PushButton, actuatorkind::Detent, w, 100,
                  1);
         AddValve(c, valvetype::ThreeTwo, actuatorkind::PushButton, actuatorkind::Detent, l, 100,
                  1);
       },
       {pick::Valve, 1}},
  };
  // The winner lies on either side of the click, so its position is not what decides.
  for (const float winnerX : {94.0f, 106.0f}) {
    for (const OrderCase& c : cases) {
      SCOPED_TRACE(c.name + " at " + std::to_string(winnerX));
      ResetCircuit(ws.circuit);
      // Mirrors the loser about the click: with the winner at 94 it stands at 106, so both are 6
      // away and distance cannot decide.
      c.build(ws.circuit, winnerX, 200 - winnerX);
      host.Click(100, 100);
      EXPECT_EQ(Pick(pickmode::Erase), c.expected);
    }
  }
}

TEST_F(PickTest, RecordsAtOrUnderTheirFloorAreNeitherMarkedNorHit) {
  AddPowerSource(ws.circuit, 200, 200);
  AddCylinder(ws.circuit, cylinderkind::SpringReturn, 100, 100);
  AddCylinder(ws.circuit, cylinderkind::SpringReturn, 100, 100);
  test::AddStraightLine(ws.circuit.powerLine, 300, 300);
  ws.circuit.pickFloor[table::PowerSource] = 1;
  // Both cylinders are at the same point, where the lower index would normally win. With a floor
  // of 1 the first is skipped and the second becomes the first candidate.
  ws.circuit.pickFloor[table::Cylinder] = 1;
  ws.circuit.pickFloor[table::PowerLine] = 1;

  // The first two clicks land on records hidden by their floors and must do nothing; the third
  // ends the pick.
  host.Click(200, 200).Click(300, 300).Click(100, 100);
  EXPECT_EQ(Pick(pickmode::Erase), (PickResult{pick::Cylinder, 2}));
  ASSERT_EQ(ws.app.markers.count, 1);
  EXPECT_EQ(ws.app.markers.x[1], 100.0f);
  EXPECT_EQ(surface.polygons.size(), 1u);
  EXPECT_EQ(surface.polygons[0].brush.colour, MarkerColour);
}

TEST_F(PickTest, MoveModeIgnoresLinesAndEmptyTablesOnlyCancel) {
  test::AddStraightLine(ws.circuit.powerLine, 100, 100);
  test::AddStraightLine(ws.circuit.controlLine, 150, 100);
  // The first two clicks are right on the lines and the third is on empty ground. None may end the
  // pick, which leaves Escape to do it.
  host.Click(100, 100).Click(150, 100).Click(400, 400).Escape();
  EXPECT_EQ(Pick(pickmode::Move), (PickResult{pick::None, 0}));
  EXPECT_EQ(ws.app.markers.count, 0);
  EXPECT_TRUE(surface.polygons.empty());
  // An empty queue shows that the pick really went on until Escape and did not stop at an earlier
  // click.
  EXPECT_EQ(host.PendingEvents(), 0u);
}

struct RadiusCase {
  std::uint8_t mode;
  float zoom;
  float valveX;  // circuit units
  int clickX;    // pixels
  bool hits;
};

TEST_F(PickTest, HitRadiusIsStrictAndInPixels) {
  // The limit is 10 pixels in erase and move mode and 13 in run mode, and a distance equal to it
  // misses. At zoom 2 the valve at 100 is drawn at pixel 200, so a click at 209 is 9 away and
  // hits.
  const std::vector<RadiusCase> cases = {
      {pickmode::Erase, 1.0f, 100.0f, 110, false},  // exactly 10.0
      {pickmode::Erase, 1.0f, 100.01f, 110, true},  // 9.99
      {pickmode::Move, 1.0f, 100.0f, 90, false},    // exactly 10.0, other side
      {pickmode::Run, 1.0f, 100.01f, 113, true},    // 12.99
      {pickmode::Run, 1.0f, 100.0f, 113, false},    // exactly 13.0
      {pickmode::Erase, 2.0f, 100.0f, 209, true},   // 9 pixels = 4.5 units
      {pickmode::Erase, 2.0f, 100.0f, 210, false},  // 10 pixels = 5 units
  };
  for (const RadiusCase& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " zoom " + std::to_string(c.zoom) + " click " +
                 std::to_string(c.clickX));
    ResetCircuit(ws.circuit);
    ws.draw.ZoomFactor = c.zoom;
    // A pilot valve: hit in every mode, marked in none but 9 and 20.
    AddValve(ws.circuit, valvetype::ThreeTwo, actuatorkind::LeftPilot, actuatorkind::Spring,
             c.valveX, 100, 1);
    // Puts the click at the valve's own height, so the distance is purely horizontal.
    const int y = static_cast<int>(100 * c.zoom);
    // The right click ends the pick when the first click misses. After a hit it is still queued,
    // and the loop at the end of the pass clears it so that it cannot cancel the next case.
    host.Click(c.clickX, y).RightClick();
    const PickResult r = Pick(c.mode);
    EXPECT_EQ(r, (c.hits ? PickResult{pick::Valve, 1} : PickResult{pick::None, 0}));
    while (host.PendingEvents() > 0) host.ProcessEvents();
  }
}

TEST_F(PickTest, HoverSnapsToTheFirstMarkerInCollectionOrder) {
  ws.draw.ZoomFactor = 1.1f;
  AddValve(ws.circuit, valvetype::ThreeTwo, actuatorkind::PushButton, actuatorkind::Detent, 103,
           100, 1);                      // nearer, but valves are collected last
  AddPowerSource(ws.circuit, 100, 100);  // marker at (110, 110)
  std::vector<int> seen;
  // The pointer is read in steps placed between the moves, after the pick has had the chance to
  // change it.
  host.Move(114, 111)  // 4.1 px from the supply's marker, 1.3 px from the valve's
      .Do([&] {
        seen = {ws.input.MouseX, ws.input.MouseY};
      })
      .Move(200, 200)
      .Do([&] {
        seen.insert(seen.end(), {ws.input.MouseX, ws.input.MouseY});
      })
      .Escape();
  EXPECT_EQ(Pick(pickmode::Erase), (PickResult{pick::None, 0}));
  // The first move was pulled onto the supply's marker, although the valve's was nearer. The
  // second was near no marker and stayed where the script put it.
  EXPECT_EQ(seen, (std::vector<int>{110, 110, 200, 200}));
  using C = CursorShape;
  EXPECT_EQ(host.cursors, (std::vector<C>{C::Hand, C::Crosshair, C::Hand, C::Crosshair, C::Arrow}));
}

// Candidates on a grid far enough apart that each one only snaps its own pointer.
float GridX(int k) {
  // 25 candidates to a row, 30 apart, with rows 40 apart. Candidate 199 is thus at (740, 300) and
  // candidate 200 starts a new row at (20, 340).
  return 20.0f + static_cast<float>(k % 25) * 30;
}
float GridY(int k) {
  return 20.0f + static_cast<float>(k / 25) * 40;
}

TEST_F(PickTest, MarkerListKeepsTwoHundredEntriesAndTheLastOneIsOverwritten) {
  Circuit& c = ws.circuit;
  int k = 0;
  for (int i = 0; i < 50; ++i, ++k) AddPowerSource(c, GridX(k), GridY(k));
  for (int i = 0; i < 50; ++i, ++k) AddControlSource(c, GridX(k), GridY(k));
  AddCylinder(c, cylinderkind::SpringReturn, GridX(k), GridY(k));
  ++k;
  for (int i = 0; i < 50; ++i, ++k) AddPowerJunction(c, GridX(k), GridY(k));
  for (int i = 0; i < 50; ++i, ++k) AddControlJunction(c, GridX(k), GridY(k));
  // Candidates are numbered from 0 and marker entries from 1, so 201 candidates are one more than
  // the list can hold.
  ASSERT_EQ(k, 201);

  // Candidate 200 was overwritten by candidate 201, so only the latter snaps.
  std::vector<int> seen;
  auto record = [&] { seen.push_back(ws.input.MouseX); };
  // Each move stops 2 pixels to the right of a candidate, so a snap shows up as a change in x.
  host.Move(static_cast<int>(GridX(199)) + 2, static_cast<int>(GridY(199)))
      .Do(record)
      .Move(static_cast<int>(GridX(200)) + 2, static_cast<int>(GridY(200)))
      .Do(record)
      .RightClick();
  EXPECT_EQ(Pick(pickmode::Erase).kind, pick::None);
  // Every candidate is drawn, including the one that loses its place in the list.
  EXPECT_EQ(surface.polygons.size(), 201u);
  ASSERT_EQ(ws.app.markers.count, 200);
  // Entry 199 still holds its own candidate, so only the last entry was replaced.
  EXPECT_EQ(ws.app.markers.x[199], GridX(198));
  EXPECT_EQ(ws.app.markers.x[200], GridX(200));
  EXPECT_EQ(ws.app.markers.y[200], GridY(200));
  EXPECT_EQ(seen,
            (std::vector<int>{static_cast<int>(GridX(199)) + 2, static_cast<int>(GridX(200))}));
}

TEST_F(PickTest, RightClickEscapeAndRetourCancelButAMiddleClickIsOnlyAMove) {
  // Retour is played by calling EndTool from a scripted step, as the command would be while the
  // pick is waiting.
  const std::vector<std::pair<std::string, std::function<void(test::ScriptedHost&)>>> cancels = {
      {"right click", [](test::ScriptedHost& h) { h.Down(300, 300, MouseButton::Right); }},
      {"Escape", [](test::ScriptedHost& h) { h.Escape(); }},
      {"Retour", [this](test::ScriptedHost& h) { h.Do([this] { EndTool(ws); }); }},
  };
  AddValve(ws.circuit, valvetype::ThreeTwo, actuatorkind::PushButton, actuatorkind::Detent, 300,
           300, 1);
  for (const auto& [name, cancel] : cancels) {
    SCOPED_TRACE(name);
    host.cursors.clear();
    // The valve is right under the pointer, so a left click here would have picked it.
    host.Click(300, 300, MouseButton::Middle);
    cancel(host);
    EXPECT_EQ(Pick(pickmode::Erase), (PickResult{pick::None, 0}));
    EXPECT_EQ(host.cursors.back(), CursorShape::Arrow);
    EXPECT_EQ(host.PendingEvents(), 0u);
  }
}

TEST_F(PickTest, RunModeMarksManualDevicesButHitsEveryValveAndElement) {
  AddValve(ws.circuit, valvetype::ThreeTwo, actuatorkind::LeftPilot, actuatorkind::Spring, 300, 100,
           1);  // pilot: not marked
  AddValve(ws.circuit, valvetype::ThreeTwo, actuatorkind::PushButton, actuatorkind::Spring, 300,
           200, 1);                                                       // push button: marked
  AddControlElement(ws.circuit, elementkind::RollerSwitch, 1, 400, 100);  // roller: not marked
  AddControlElement(ws.circuit, elementkind::LatchingSwitch, 1, 400,
                    200);                // latching switch: marked
  AddPowerSource(ws.circuit, 500, 100);  // never a candidate in run mode

  // The supply is passed over although it is clicked exactly. The roller switch is hit even though
  // it has no marker.
  host.Click(500, 100).Click(400, 100);
  EXPECT_EQ(Pick(pickmode::Run), (PickResult{pick::ControlElement, 1}));
  host.Click(300, 100);
  EXPECT_EQ(Pick(pickmode::Run), (PickResult{pick::Valve, 1}));
  // The two manual devices and the clock.
  ASSERT_EQ(ws.app.markers.count, 3);
  EXPECT_EQ(ws.app.markers.y[1], 200.0f);
  EXPECT_EQ(ws.app.markers.x[2], 400.0f);
  EXPECT_EQ(ws.app.markers.x[3], 20.0f);
  EXPECT_EQ(ws.app.markers.y[3], 30.0f);
}

TEST_F(PickTest, ClockIsHitOnlyWhileRunPickIsActiveAndRedrawnAtEveryCycle) {
  ws.draw.ZoomFactor = 1.1f;
  // The time is a fraction of the day: 0.6 is 14.4 hours, or 14:24, and the later 0.7 is 16.8
  // hours, or 16:48.
  host.timeOfDay = 0.6;  // 14:24, not the hands shown at start
  // At zoom 1.1 the clock's centre (20, 30) is pixel (22, 33). The same click counts only after a
  // later step has set RunPickActive.
  host.Click(22, 33)     // the clock's centre, but run mode is not picking
      .Do([&] { host.timeOfDay = 0.7; })
      .Do([&] { ws.input.RunPickActive = true; })
      .Move(23, 33)
      .Click(22, 33);
  EXPECT_EQ(Pick(pickmode::Run), (PickResult{pick::Clock, 255}));
  // Drawn at the first cycle, not again while the minute stays, and again once it changed.
  EXPECT_EQ(surface.ellipses.size(), 2u);
  // The dial has twelve hours, so 16:48 is kept as 4 and 48.
  EXPECT_EQ(ws.app.ClockHour, 4);
  EXPECT_EQ(ws.app.ClockMinute, 48);
}

}  // namespace
}  // namespace vorn
