// Edit sessions through the real commands, as the browser tests of the web
// page repeat them with real pointer and key events: three components from the
// palette, a power line, an erasure, a move, a text, two undos and a redo on
// the first example, then "Enregistrer sous...", which must save the bytes of
// tests/web/data/edit_session.vrn; and a move at the start-up zoom.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "commands/commands_fixture.h"
#include "commands/file_commands.h"
#include "commands/history_commands.h"
#include "commands/menu_commands.h"
#include "commands/startup.h"

namespace vorn {
namespace {

// The pixel of a palette sample: the palette is shown at zoom 1.1.
int PalettePixel(float c) {
  return static_cast<int>(std::lround(c * 1.1));
}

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

}  // namespace
}  // namespace vorn
