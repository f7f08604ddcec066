// An edit session through the real commands, as the browser test of the web
// page repeats it with real pointer and key events: three components from the
// palette, a power line, an erasure, a move, a text, two undos and a redo on
// the first example, then "Enregistrer sous...". Both must save the bytes of
// tests/web/data/edit_session.vrn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "commands/commands_fixture.h"
#include "commands/file_commands.h"
#include "commands/history_commands.h"
#include "commands/menu_commands.h"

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

}  // namespace
}  // namespace vorn
