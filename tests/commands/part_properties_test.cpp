// The properties dialog a double click opens while no tool runs: the part is
// found as a pick finds it, OK names it as one change of the history, Cancel
// changes nothing, and a refused name is said and asked again. A part with a
// setting has a field for it, and its dialog stays open over a refusal.
#include "commands/part_properties.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commands/commands_fixture.h"
#include "commands/history_commands.h"
#include "model/constructors.h"
#include "model/part_names.h"
#include "model/part_settings.h"
#include "model/table_info.h"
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

TEST(TypedSetting, TakesAWholeNumberOfTheRangeAndNothingElse) {
  const struct {
    const SettingInfo* setting;
    const char* typed;
    std::optional<std::uint16_t> taken;
  } cases[] = {
      {&DelaySetting, "7", 7},      {&DelaySetting, " 12\t", 12},
      {&DelaySetting, "07", 7},     {&DelaySetting, "1", 1},
      {&DelaySetting, "99", 99},    {&DelaySetting, "0", {}},
      {&DelaySetting, "100", {}},   {&DelaySetting, "", {}},
      {&DelaySetting, "  ", {}},    {&DelaySetting, "abc", {}},
      {&DelaySetting, "7a", {}},    {&DelaySetting, "-3", {}},
      {&DelaySetting, "+3", {}},    {&DelaySetting, "3.5", {}},
      {&DelaySetting, "3 4", {}},   {&DelaySetting, "99999999999999999999", {}},
      {&PresetSetting, "99", 99},   {&SlowdownSetting, "9", 9},
      {&SlowdownSetting, "10", {}}, {&SlowdownSetting, "1", 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TypedSetting(*c.setting, c.typed), c.taken)
        << c.setting->key << " '" << c.typed << "'";
}

// Parts with a setting, one of each kind, far apart.
class SettingPropertiesTest : public test::CommandsTest {
 protected:
  SettingPropertiesTest() {
    AddControlElement(ws.circuit, elementkind::OnDelayTimer, 1, 100, 100);
    AddControlElement(ws.circuit, elementkind::OffDelayTimer, 1, 300, 100);
    AddCounter(ws.circuit, 100, 300);
    AddFlowControl(ws.circuit, 300, 300);
    ws.history.Start(ws.circuit);
  }
  void DoubleClickOn(float x, float y) {
    OpenPropertiesAt(ws, ToPixel(x, ws.draw.ZoomFactor) + 2, ToPixel(y, ws.draw.ZoomFactor) - 1);
  }
  std::uint16_t Delay() { return SettingsOfPart(ws.circuit, table::ControlElement, 1)->value; }
};

TEST_F(SettingPropertiesTest, ADelayOutOfRangeIsRefusedWithTheDialogOpenThenOkSetsItForUndo) {
  host.AnswerProperties(Values{"T1", "0"})
      .AnswerProperties(Values{"T1", "100"})
      .AnswerProperties(Values{"T1", "cinq"})
      .AnswerProperties(Values{"T1", "7"});
  DoubleClickOn(100, 100);
  // One dialog, which stayed open over three refusals.
  ASSERT_EQ(host.propertyDialogs.size(), 1u);
  const std::vector<PropertyField>& fields = host.propertyDialogs[0].fields;
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[0].prompt, "Nom :");
  EXPECT_FALSE(fields[0].wholeNumber);
  EXPECT_EQ(fields[1].prompt, "Temporisation (pas) :");
  EXPECT_EQ(fields[1].value, "5");
  EXPECT_TRUE(fields[1].wholeNumber);
  ASSERT_EQ(host.messages.size(), 3u);
  for (const test::ShownMessage& m : host.messages) {
    EXPECT_EQ(m.text, "Valeur refusée : la temporisation va de 1 à 99.");
    EXPECT_EQ(m.caption, "(pas) Vorn");
    EXPECT_EQ(m.icon, MessageIcon::Exclamation);
  }
  // Name and delay, one change.
  EXPECT_EQ(Delay(), 7);
  EXPECT_EQ(PartNameUtf8(ws.circuit, table::ControlElement, 1), "T1");
  EXPECT_EQ(ws.history.UndoableSteps(), 1);
  EXPECT_TRUE(ws.app.CircuitModified);
  UndoChange(ws);
  EXPECT_EQ(host.statuses.end()[-2].text, "Annulé : propriétés");
  EXPECT_EQ(Delay(), 5);
  EXPECT_EQ(PartNameUtf8(ws.circuit, table::ControlElement, 1), "");
  EXPECT_FALSE(ws.app.CircuitModified);

  // The dialog opens on the values the part has; the setting alone is a change too.
  RedoChange(ws);
  host.AnswerProperties(Values{"T1", " 12 "});
  DoubleClickOn(100, 100);
  EXPECT_EQ(host.propertyDialogs[1].fields[0].value, "T1");
  EXPECT_EQ(host.propertyDialogs[1].fields[1].value, "7");
  EXPECT_EQ(Delay(), 12);
  EXPECT_EQ(ws.history.UndoableSteps(), 2);
}

TEST_F(SettingPropertiesTest, EachSettingHasItsPromptAndRangeAndAFlowControlNoActuators) {
  const struct {
    const char* what;
    float x, y;
    int table, index;
    const SettingInfo& setting;
    const char* tooHigh;
  } cases[] = {
      {"on-delay", 100, 100, table::ControlElement, 1, DelaySetting, "100"},
      {"off-delay", 300, 100, table::ControlElement, 2, DelaySetting, "100"},
      {"counter", 100, 300, table::Memory, 1, PresetSetting, "100"},
      {"flow control", 300, 300, table::Valve, 1, SlowdownSetting, "10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    host.propertyDialogs.clear();
    host.messages.clear();
    const std::string most = std::to_string(c.setting.most);
    host.AnswerProperties(Values{"", c.tooHigh}).AnswerProperties(Values{"", most});
    DoubleClickOn(c.x, c.y);
    ASSERT_EQ(host.propertyDialogs.size(), 1u);
    const std::vector<PropertyField>& fields = host.propertyDialogs[0].fields;
    ASSERT_EQ(fields.size(), 2u) << "the name and the setting, nothing more";
    EXPECT_EQ(fields[1].prompt, c.setting.prompt);
    EXPECT_EQ(fields[1].value, std::to_string(c.setting.initial));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, SettingRangeMessage(c.setting));
    EXPECT_EQ(SettingsOfPart(ws.circuit, c.table, c.index)->value, c.setting.most);
  }
  EXPECT_EQ(ws.history.UndoableSteps(), 4);
}

TEST_F(SettingPropertiesTest, CancelOrTheSameValuesChangeNothingAndARefusedNameKeepsTheDialogOpen) {
  const Circuit before = ws.circuit;
  host.AnswerProperties(Values{"T1", "0"})
      .AnswerProperties(std::nullopt)     // cancelled after a refusal
      .AnswerProperties(Values{"", "5"})  // what it had
      .AnswerProperties(Values{"Temporisation de sortie", "8"})
      .AnswerProperties(std::nullopt);
  DoubleClickOn(100, 100);
  DoubleClickOn(100, 100);
  DoubleClickOn(100, 100);
  EXPECT_EQ(host.propertyDialogs.size(), 3u);
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[1].text, *CheckPartName("Temporisation de sortie"));
  EXPECT_TRUE(SameRecords(ws.circuit, before));
  EXPECT_EQ(Delay(), 5);
  EXPECT_FALSE(ws.app.CircuitModified);
  EXPECT_EQ(ws.history.UndoableSteps(), 0);
}

// A part placed with a setting is asked for it within the tool that placed
// it: one change; a cancel keeps the value it was placed with. A part
// without one is not asked.
TEST_F(SettingPropertiesTest, APartPlacedWithASettingIsAskedInThePlacingChange) {
  const auto place = [this](const std::function<void()>& add) {
    RunTool(ws, ChangeKind::Component, [&] {
      const std::array<std::int16_t, TableCount> counts = CircuitCounts(ws.circuit);
      add();
      AskPropertiesOfPlacedPart(ws, counts);
    });
  };
  host.AnswerProperties(Values{"", "9"}).AnswerProperties(std::nullopt);
  place([this] { AddControlElement(ws.circuit, elementkind::OnDelayTimer, 1, 500, 100); });
  place([this] { AddCounter(ws.circuit, 500, 300); });
  place([this] {
    AddValve(ws.circuit, valvetype::FiveTwo, actuatorkind::PushButton, actuatorkind::Spring, 500,
             450, 1);
  });
  place([this] { AddControlElement(ws.circuit, elementkind::PushButton, 1, 650, 100); });
  ASSERT_EQ(host.propertyDialogs.size(), 2u);
  EXPECT_EQ(host.propertyDialogs[0].fields[1].prompt, DelaySetting.prompt);
  EXPECT_EQ(host.propertyDialogs[1].fields[1].prompt, PresetSetting.prompt);
  EXPECT_EQ(SettingsOfPart(ws.circuit, table::ControlElement, 3)->value, 9);
  EXPECT_EQ(SettingsOfPart(ws.circuit, table::Memory, 2)->value, PresetSetting.initial);
  EXPECT_EQ(ws.history.UndoableSteps(), 4);
  UndoChange(ws);
  UndoChange(ws);
  UndoChange(ws);
  EXPECT_EQ(ws.circuit.memory.count, 1);
  UndoChange(ws);
  EXPECT_EQ(ws.circuit.controlElement.count, 2) << "placement and setting undone as one";
}

}  // namespace
}  // namespace vorn
