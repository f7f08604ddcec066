// Edit sessions through the real commands, as the browser tests of the web
// page repeat them with real pointer and key events: three components from the
// palette, a power line, an erasure, a move, a text, two undos and a redo on
// the first example, then "Enregistrer sous...", which must save the bytes of
// tests/web/data/edit_session.vrn; a move at the start-up zoom; and a part
// of the "Bibliothèque" dropped by a finger.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/commands_fixture.h"
#include "commands/file_commands.h"
#include "commands/history_commands.h"
#include "commands/menu_commands.h"
#include "commands/startup.h"
#include "edit/component_library.h"

namespace vorn {
namespace {

// The pixel of a palette sample: the palette is shown at zoom 1.1.
int PalettePixel(float c) {
  return static_cast<int>(std::lround(c * 1.1));
}

using test::ScriptedHost;

class EditSessionTest : public test::CommandsTest {
 protected:
  // Runs the command, then delivers what the script still holds, as the
  // window does between two commands.
  void Run(void (*command)(Workspace&)) {
    command(ws);
    while (host.PendingEvents() > 0) host.ProcessEvents();
  }
};

TEST_F(EditSessionTest, SavesTheReferenceFileOfTheBrowserSession) {
  host.AnswerFile(std::string(VORN_EXAMPLES) + "/01_simple_effet.vrn");
  Run(OpenCircuit);
  ASSERT_EQ(ws.draw.ZoomFactor, 1.0f);

  // A power supply, a junction and a cylinder, from the palette.
  host.Click(PalettePixel(640), PalettePixel(460)).Click(600, 250);
  Run(AddComponent);
  host.Click(PalettePixel(680), PalettePixel(460)).Click(700, 250);
  Run(AddComponent);
  host.Click(PalettePixel(10), PalettePixel(95)).Click(560, 420);
  Run(AddComponent);
  host.Click(600, 250).Click(700, 250).RightClick();
  Run(AddPowerLines);
  host.Click(560, 420).RightClick();
  Run(EraseItems);
  host.Click(700, 250).Click(720, 300).RightClick();
  Run(MoveItems);
  host.Click(600, 480).AnswerText("Essai").AnswerQuestion(Answer::No);
  Run(AddText);
  UndoChange(ws);
  UndoChange(ws);
  RedoChange(ws);

  host.AnswerFile(Path("session.vrn"));
  ASSERT_EQ(SaveCircuitAs(ws), SaveOutcome::Saved);
  EXPECT_EQ(FileBytes(Path("session.vrn")),
            FileBytes(std::string(VORN_WEB_TEST_DATA) + "/edit_session.vrn"));
  EXPECT_TRUE(host.messages.empty());
}

// At zoom 1.1 the move brings the pointer back by the zoom: picked at (77,
// 176), the first valve of the sequencer lesson goes where the pointer then
// clicks, in the pixels it reports. The browser test makes the same move with
// a real pointer that the page cannot move: it clicks at (300, 200), which
// the page reports as (293, 184), offset as the desktop's pointer would be.
TEST_F(EditSessionTest, AMoveAtTheStartZoomPlacesAtThePointersPixels) {
  const std::string lesson = std::string(VORN_EXAMPLES) + "/06_sequenceur.vrn";
  ws.draw.DrawSurface = &surface;
  StartUp(ws, surface, {lesson});
  ASSERT_EQ(ws.draw.ZoomFactor, 1.1f);
  Pixel broughtBack{0, 0};
  host.Click(77, 176).Do([&] { broughtBack = host.pointer; }).Click(293, 184).RightClick();
  Run(MoveItems);
  EXPECT_EQ(broughtBack.x, 70);
  EXPECT_EQ(broughtBack.y, 160);
  EXPECT_EQ(ws.circuit.valve[1].x, 293.0f);
  EXPECT_EQ(ws.circuit.valve[1].y, 184.0f);
}

// A finger at the start-up zoom: each tool that drags an outline divides
// its pixel by the zoom, so the supply, the junction, the line between their
// points and the move land under it, and the records are those a mouse makes
// by aiming the outline at the same places: at the pixels divided by 1.1.
TEST_F(EditSessionTest, AFingerAtTheStartZoomMakesTheRecordsOfAMouseAimingTheOutline) {
  struct Session {
    // A press where the drawing is compared as shown: the palette, the pick.
    std::function<void(ScriptedHost&, int, int)> atShown;
    // A press that places: what a finger or a mouse does there.
    std::function<void(ScriptedHost&, int, int)> placing;
  };
  const Session finger{[](ScriptedHost& h, int x, int y) { h.Touch(x, y); },
                       [](ScriptedHost& h, int x, int y) { h.Touch(x, y); }};
  // The mouse aims the outline: its pixel is the finger's divided by 1.1.
  const Session mouse{[](ScriptedHost& h, int x, int y) { h.Click(x, y); },
                      [](ScriptedHost& h, int x, int y) {
                        h.Click(static_cast<int>(std::nearbyint(x / 1.1)),
                                static_cast<int>(std::nearbyint(y / 1.1)));
                      }};
  std::vector<std::vector<std::uint8_t>> saved;
  for (const Session* session : {&finger, &mouse}) {
    auto owner = std::make_unique<Workspace>();
    Workspace& w = *owner;
    ScriptedHost h(w.input);
    w.host = &h;
    StartUp(w, surface, {});
    ASSERT_EQ(w.draw.ZoomFactor, 1.1f);
    const auto run = [&](void (*command)(Workspace&)) {
      command(w);
      while (h.PendingEvents() > 0) h.ProcessEvents();
    };
    // A power supply and a junction from the palette, placed at the
    // finger's pixels (331, 276) and (441, 276): circuit (301, 251), (401, 251).
    session->atShown(h, PalettePixel(640), PalettePixel(460));
    session->placing(h, 331, 276);
    run(AddComponent);
    session->atShown(h, PalettePixel(680), PalettePixel(460));
    session->placing(h, 441, 276);
    run(AddComponent);
    ASSERT_EQ(w.circuit.powerSource.count, 1);
    ASSERT_EQ(w.circuit.powerJunction.count, 1);
    EXPECT_EQ(w.circuit.powerSource[1].x, 301.0f);
    EXPECT_EQ(w.circuit.powerJunction[1].y, 251.0f);
    // The line from the supply to the junction, tapped where they are shown.
    session->placing(h, 331, 276);
    session->placing(h, 441, 276);
    h.Escape();
    run(AddPowerLines);
    ASSERT_EQ(w.circuit.powerLine.count, 1);
    // The junction moved: picked where it is shown, put down at (496, 330).
    session->atShown(h, 441, 276);
    session->placing(h, 496, 330);
    h.Escape();
    run(MoveItems);
    EXPECT_EQ(w.circuit.powerJunction[1].x, 451.0f);
    EXPECT_EQ(w.circuit.powerJunction[1].y, 300.0f);
    // A text, at (660, 110).
    session->placing(h, 660, 110);
    h.AnswerText("Essai").AnswerQuestion(Answer::No);
    run(AddText);
    ASSERT_EQ(w.circuit.textLabel.count, 1);
    EXPECT_TRUE(h.messages.empty());
    saved.push_back(SerializeCircuit(w.circuit));
  }
  EXPECT_EQ(saved[0], saved[1]);
  // The browser test taps the same places and saves these bytes.
  EXPECT_EQ(saved[1], FileBytes(std::string(VORN_WEB_TEST_DATA) + "/finger_session.vrn"));
}

// The browser test taps the 5/2 valve with two pilots in the "Bibliothèque",
// then the drawing at (331, 276) at the start-up zoom, and saves these bytes:
// the valve lies under the finger, at (301, 251) of the circuit.
TEST_F(EditSessionTest, ALibraryPartTappedOntoTheDrawingSavesTheReferenceFile) {
  auto owner = std::make_unique<Workspace>();
  Workspace& w = *owner;
  ScriptedHost h(w.input);
  w.host = &h;
  StartUp(w, surface, {});
  ASSERT_EQ(w.draw.ZoomFactor, 1.1f);
  const LibraryEntry* valve = nullptr;
  for (const LibraryEntry& entry : LibraryEntries())
    if (std::string(entry.name) == "Distributeur 5/2 à double pilotage") valve = &entry;
  ASSERT_NE(valve, nullptr);
  h.Touch(331, 276);
  AddLibraryEntry(w, *valve);
  while (h.PendingEvents() > 0) h.ProcessEvents();
  ASSERT_EQ(w.circuit.valve.count, 1);
  EXPECT_EQ(w.circuit.valve[1].x, 301.0f);
  EXPECT_EQ(w.circuit.valve[1].y, 251.0f);
  EXPECT_TRUE(h.messages.empty());
  const std::vector<std::uint8_t> saved = SerializeCircuit(w.circuit);
  EXPECT_EQ(saved, FileBytes(std::string(VORN_WEB_TEST_DATA) + "/library_session.vrn"));
}

}  // namespace
}  // namespace vorn
