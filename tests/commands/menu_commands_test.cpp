/*
 * Runs whole menu commands on the fixture's workspace and checks what each leaves behind: the
 * modified flag, the closing status text and the menu states. Input is queued on the host before
 * the command is called, because the command runs its own wait and returns only when the tool has
 * ended. The host keeps its messages, statuses, menu states and cursors as histories, so a test
 * can check both the order of changes and the last one. Entering a tool must record true and
 * leaving it false, also when the command warns or throws.
 */
#include "commands/menu_commands.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "edit/edit_fixture.h"

namespace vorn {
namespace {

using test::EditTest;

class MenuCommandTest : public EditTest {
 protected:
  // Searches the whole history for an exact match, so a prompt is found even after the closing
  // "Vorn" status has replaced it.
  bool Shown(const std::string& text) const {
    for (const test::ShownStatus& s : host.statuses)
      if (s.text == text) return true;
    return false;
  }
};

// No input is queued: without a supply the command has to return by itself. Both values of the
// flag are tried because a command that cleared it would pass with false alone.
TEST_F(MenuCommandTest, LineCommandsWithoutSupplyWarnAndStillEnterAndLeaveTheMode) {
  struct Case {
    void (*command)(Workspace&);
    std::string warning;
  };
  const std::vector<Case> cases = {
      {AddPowerLines, "Il n'y a pas d'alimentation de puissance (rouge)"},
      {AddControlLines, "Il n'y a pas d'alimentation de commande (violet)"},
  };
  for (const Case& c : cases) {
    for (const bool modified : {false, true}) {
      SCOPED_TRACE(c.warning + (modified ? " modified" : ""));
      // All four passes share one host, so entries left by an earlier pass would break the exact
      // counts below.
      host.messages.clear();
      host.menuStates.clear();
      surface.Clear();
      ws.app.CircuitModified = modified;
      c.command(ws);
      ASSERT_EQ(host.messages.size(), 1u);
      EXPECT_EQ(host.messages[0].text, c.warning);
      EXPECT_EQ(host.messages[0].caption, " (pas) Vorn");
      EXPECT_EQ(host.messages[0].icon, MessageIcon::Exclamation);
      EXPECT_EQ(ws.app.CircuitModified, modified);
      EXPECT_EQ(host.menuStates, (std::vector<bool>{true, false}));
      EXPECT_EQ(host.statuses.back().text, "Vorn");
      EXPECT_FALSE(surface.calls.empty());  // the closing redraw
    }
  }
}

// The flag is set although Escape ends the tool before a line is drawn.
TEST_F(MenuCommandTest, LineCommandWithItsSupplyMarksTheCircuitModified) {
  AddControlSource(ws.circuit, 100, 100);
  host.Escape();
  AddControlLines(ws);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_TRUE(ws.app.CircuitModified);
  EXPECT_EQ(host.menuStates, (std::vector<bool>{true, false}));
}

// The button is already down on entry, so a command that tested it before its first step would
// never show the prompt.
TEST_F(MenuCommandTest, DeplacerLeftOverRightClickStillRunsOneMoveStep) {
  ws.input.RightButton = true;  // from a click before the command
  host.Escape();
  MoveItems(ws);
  EXPECT_TRUE(Shown("<Déplacer>  Choix du composant ?"));
  EXPECT_FALSE(ws.app.CircuitModified);
  EXPECT_EQ(host.menuStates, (std::vector<bool>{true, false}));
  EXPECT_EQ(host.statuses.back().text, "Vorn");
}

TEST_F(MenuCommandTest, ExecuterEndsOnACancelWithoutMarkingTheCircuitModified) {
  AddValve(ws.circuit, valvetype::ThreeTwo, actuatorkind::PushButton, actuatorkind::Detent, 200,
           200, 1);
  host.Escape();
  StartRun(ws);
  EXPECT_FALSE(ws.app.CircuitModified);
  EXPECT_FALSE(ws.input.RunPickActive);
  EXPECT_EQ(host.menuStates, (std::vector<bool>{true, false}));
  EXPECT_EQ(host.statuses.back().text, "Vorn");
  EXPECT_EQ(host.cursors.back(), CursorShape::Arrow);
}

// The count of 1 proves that the supply survived, so the flag comes from running the command and
// not from an erasure.
TEST_F(MenuCommandTest, EffacerMarksTheCircuitModifiedEvenWhenNothingIsErased) {
  AddPowerSource(ws.circuit, 50, 50);
  host.Escape();
  EraseItems(ws);
  EXPECT_TRUE(ws.app.CircuitModified);
  EXPECT_EQ(ws.circuit.powerSource.count, 1);
  EXPECT_EQ(host.menuStates, (std::vector<bool>{true, false}));
}

TEST_F(MenuCommandTest, NouveauComposantKeepsTheDrawingSurfaceAndMarksTheCircuitModified) {
  host.Escape();
  AddComponent(ws);
  EXPECT_TRUE(ws.app.CircuitModified);
  EXPECT_EQ(ws.draw.DrawSurface, &surface);
  EXPECT_EQ(host.menuStates, (std::vector<bool>{true, false}));
  EXPECT_EQ(host.statuses.back().text, "Vorn");
}

TEST_F(MenuCommandTest, AToolThatFailsStillLeavesTheToolMode) {
  struct Case {
    const char* name;
    void (*command)(Workspace&);
  };
  const std::vector<Case> cases = {
      {"Nouveau Composant", AddComponent},
      {"Texte", AddText},
      {"Effacer", EraseItems},
      {"Déplacer", MoveItems},
      {"Circuit de Puissance", AddPowerLines},
      {"Circuit de Commande", AddControlLines},
      {"Exécuter", StartRun},
  };
  // Both supplies are needed, or the two line commands would stop at their warning and never reach
  // the wait that throws.
  AddPowerSource(ws.circuit, 50, 50);
  AddControlSource(ws.circuit, 50, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.menuStates.clear();
    // The queued action runs inside the command's wait, so the exception unwinds through the
    // command itself. It must reach the caller, with the mode, status and drawing surface already
    // restored.
    host.Do([] { throw std::runtime_error("the wait failed"); });
    EXPECT_THROW(c.command(ws), std::runtime_error);
    EXPECT_FALSE(ws.app.ToolActive);
    EXPECT_EQ(host.menuStates, (std::vector<bool>{true, false}));
    EXPECT_EQ(host.statuses.back().text, "Vorn");
    EXPECT_EQ(ws.draw.DrawSurface, &surface);
  }
}

}  // namespace
}  // namespace vorn
