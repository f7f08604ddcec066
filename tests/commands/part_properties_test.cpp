// The properties dialog a double click opens while no tool runs: the part is
// found as a pick finds it, OK names it as one change of the history, Cancel
// changes nothing, and a refused name is said and asked again.
#include "commands/part_properties.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/commands_fixture.h"
#include "commands/history_commands.h"
#include "model/constructors.h"
#include "model/part_names.h"
#include "render/pixel_rounding.h"
#include "workspace/tool_mode.h"

namespace vorn {
namespace {

using Values = std::vector<std::string>;

class PartPropertiesTest : public test::CommandsTest {
 protected:
  PartPropertiesTest() {
    AddCylinder(ws.circuit, cylinderkind::DoubleActing, 200, 100);
    AddValve(ws.circuit, valvetype::FiveTwo, actuatorkind::PushButton, actuatorkind::Spring, 200,
             260, 1);
    ws.history.Start(ws.circuit);
  }
  // A double click on the point (x, y) of the circuit, a few pixels off.
  void DoubleClickOn(float x, float y) {
    OpenPropertiesAt(ws, ToPixel(x, ws.draw.ZoomFactor) + 3, ToPixel(y, ws.draw.ZoomFactor) - 2);
  }
  std::string CylinderName() const { return PartNameUtf8(ws.circuit, table::Cylinder, 1); }
};

TEST_F(PartPropertiesTest, OkNamesThePartAsOneChangeThatUndoTakesBack) {
  host.AnswerProperties(Values{"Vérin A"});
  DoubleClickOn(200, 100);
  ASSERT_EQ(host.propertyDialogs.size(), 1u);
  EXPECT_EQ(host.propertyDialogs[0].caption, "Propriétés");
  ASSERT_EQ(host.propertyDialogs[0].fields.size(), 1u);
  EXPECT_EQ(host.propertyDialogs[0].fields[0].prompt, "Nom :");
  EXPECT_EQ(host.propertyDialogs[0].fields[0].value, "");
  EXPECT_EQ(CylinderName(), "Vérin A");
  EXPECT_EQ(PartNameOf(ws.circuit, table::Valve, 1), "");
  EXPECT_TRUE(ws.app.CircuitModified);
  EXPECT_FALSE(ws.app.ToolActive);
  EXPECT_EQ(ws.history.UndoableSteps(), 1);
  EXPECT_TRUE(Redrawn());

  // The dialog opens on the name the part has; a second name is a second step.
  host.AnswerProperties(Values{"1A"});
  DoubleClickOn(200, 100);
  EXPECT_EQ(host.propertyDialogs[1].fields[0].value, "Vérin A");
  EXPECT_EQ(CylinderName(), "1A");
  EXPECT_EQ(ws.history.UndoableSteps(), 2);

  UndoChange(ws);
  EXPECT_EQ(CylinderName(), "Vérin A");
  EXPECT_EQ(host.statuses.end()[-2].text, "Annulé : nom");  // then "Vorn"
  UndoChange(ws);
  EXPECT_EQ(CylinderName(), "");
  EXPECT_FALSE(ws.app.CircuitModified);
  RedoChange(ws);
  EXPECT_EQ(CylinderName(), "Vérin A");
  EXPECT_EQ(host.statuses.end()[-2].text, "Rétabli : nom");
}

TEST_F(PartPropertiesTest, CancelOrTheSameNameChangesNothing) {
  SetPartName(ws.circuit, table::Valve, 1, "14M1");
  ws.history.Start(ws.circuit);
  const Circuit before = ws.circuit;
  host.AnswerProperties(std::nullopt).AnswerProperties(Values{"14M1", "", ""});
  DoubleClickOn(200, 260);
  DoubleClickOn(200, 260);
  EXPECT_EQ(host.propertyDialogs.size(), 2u);
  EXPECT_TRUE(SameRecords(ws.circuit, before));
  EXPECT_EQ(PartNameOf(ws.circuit, table::Valve, 1), "14M1");
  EXPECT_FALSE(ws.app.CircuitModified);
  EXPECT_EQ(ws.history.UndoableSteps(), 0);
  EXPECT_TRUE(host.messages.empty());
}

// A valve's dialog names its actuators after it, each to its own record; a
// refused one leaves every name as it was.
TEST_F(PartPropertiesTest, AValvesDialogNamesItsActuatorsToo) {
  const Valve& valve = ws.circuit.valve[1];
  host.AnswerProperties(Values{"1V1", "Vérin ✓", "S1"})
      .AnswerProperties(Values{"1V1", "14", "ressort"});
  DoubleClickOn(200, 260);
  ASSERT_EQ(host.propertyDialogs.size(), 2u);
  std::vector<std::string> prompts;
  for (const PropertyField& f : host.propertyDialogs[0].fields) prompts.push_back(f.prompt);
  EXPECT_EQ(prompts, (Values{"Nom :", "Actionneur gauche :", "Actionneur droit :"}));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.propertyDialogs[1].fields[2].value, "S1");
  EXPECT_EQ(PartNameOf(ws.circuit, table::Valve, 1), "1V1");
  EXPECT_EQ(PartNameOf(ws.circuit, table::ValveActuator, valve.leftActuator), "14");
  EXPECT_EQ(PartNameOf(ws.circuit, table::ValveActuator, valve.rightActuator), "ressort");
  EXPECT_EQ(ws.history.UndoableSteps(), 1);
  UndoChange(ws);
  EXPECT_EQ(PartNameOf(ws.circuit, table::ValveActuator, valve.leftActuator), "");
  EXPECT_EQ(PartNameOf(ws.circuit, table::Valve, 1), "");
}

TEST_F(PartPropertiesTest, ARefusedNameIsSaidAndAskedAgainWithWhatWasTyped) {
  const std::string tooLong = "Vérin de serrage A";  // 18 characters
  host.AnswerProperties(Values{tooLong})
      .AnswerProperties(Values{"Vérin ✓"})
      .AnswerProperties(Values{"Vérin A"});
  DoubleClickOn(200, 100);
  ASSERT_EQ(host.propertyDialogs.size(), 3u);
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[0].text, *CheckPartName(tooLong));
  EXPECT_EQ(host.messages[1].text, *CheckPartName("Vérin ✓"));
  EXPECT_EQ(host.messages[0].icon, MessageIcon::Exclamation);
  EXPECT_EQ(host.propertyDialogs[1].fields[0].value, tooLong);
  EXPECT_EQ(host.propertyDialogs[2].fields[0].value, "Vérin ✓");
  EXPECT_EQ(CylinderName(), "Vérin A");
  EXPECT_EQ(ws.history.UndoableSteps(), 1);

  // Refused and then cancelled: nothing changes.
  host.AnswerProperties(Values{tooLong}).AnswerProperties(std::nullopt);
  DoubleClickOn(200, 100);
  EXPECT_EQ(CylinderName(), "Vérin A");
  EXPECT_EQ(ws.history.UndoableSteps(), 1);
}

TEST_F(PartPropertiesTest, NoDialogAwayFromAPartOnALineOrATextOrWhileAToolRuns) {
  TextLabel& label = ws.circuit.textLabel[++ws.circuit.textLabel.count];
  label = TextLabel{.x = 400, .y = 400, .size = 1, .length = 2, .chars = {'P', '1'}, .padding = {}};
  ws.history.Start(ws.circuit);
  OpenPropertiesAt(ws, 600, 500);  // nothing there
  DoubleClickOn(200 + 12, 100);    // 13 pixels off the cylinder
  DoubleClickOn(400, 400);         // a text has no name
  EnterToolMode(ws);
  DoubleClickOn(200, 100);
  LeaveToolMode(ws);
  EXPECT_TRUE(host.propertyDialogs.empty());
  EXPECT_EQ(ws.history.UndoableSteps(), 0);
}

TEST_F(PartPropertiesTest, OverlappingPartsGoInThePicksOrder) {
  // A supply on the valve's origin wins, as it does in every pick.
  AddPowerSource(ws.circuit, 200, 262);
  ws.history.Start(ws.circuit);
  host.AnswerProperties(Values{"P"});
  DoubleClickOn(200, 260);
  EXPECT_EQ(PartNameOf(ws.circuit, table::PowerSource, 1), "P");
  EXPECT_EQ(PartNameOf(ws.circuit, table::Valve, 1), "");
}

}  // namespace
}  // namespace vorn
