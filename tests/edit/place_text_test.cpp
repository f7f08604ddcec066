/*
 * Exercises the placing of text labels with a scripted host in place of the window. A test first
 * queues clicks and answers on host, then calls PlaceText or AddText, which runs to its end within
 * that call and takes the queued input in order. The result is read from ws.circuit.textLabel, and
 * the prompts, questions and status lines from what host recorded. PlaceText places one label;
 * AddText also deals with the modified flag, the menu state and the limit of 80 labels.
 */
#include "edit/place_text.h"

#include <optional>
#include <string>
#include <vector>

#include "commands/menu_commands.h"
#include "edit/edit_fixture.h"

namespace vorn {
namespace {

using test::EditTest;

class PlaceTextTest : public EditTest {
 protected:
  void FillLabels(int n) {
    for (int i = 0; i < n; ++i) test::AddLabel(ws.circuit, 10, 10);
  }
};

TEST_F(PlaceTextTest, TypedTextIsStoredAsAtMostSixteenWindows1252Bytes) {
  struct Case {
    std::optional<std::string> typed;
    std::optional<std::string> stored;  // nullopt: no label
  };
  // The limit counts converted bytes: seventeen é are cut to sixteen, where a cut at 16 UTF-8
  // bytes would leave eight. A character without a Windows-1252 code becomes '?', while the euro
  // sign has one, 0x80. The literal with \xE8 is split because the c and e that follow are hex
  // digits and would extend the escape.
  const std::vector<Case> cases = {
      {"abcdefghijklmnopqr", "abcdefghijklmnop"},
      {"abcdefghijklmnop", "abcdefghijklmnop"},
      {"Vérin à ressort", "V\xE9rin \xE0 ressort"},
      {"Pièce ☃ €",
       "Pi\xE8"
       "ce ? \x80"},
      {"ééééééééééééééééé", std::string(16, '\xE9')},  // 17 characters, 34 UTF-8 bytes
      {"", std::nullopt},
      {std::nullopt, std::nullopt},  // the query was cancelled
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.value_or("<cancelled>"));
    // The circuit starts empty for each case, so a new label has index 1. The host's records are
    // not cleared and add up for the checks after the loop.
    ResetCircuit(ws.circuit);
    host.Click(123, 45).AnswerText(c.typed);
    // The height question comes only after a text that is not empty, so an answer is queued only
    // then.
    if (c.stored) host.AnswerQuestion(Answer::No);
    PlaceText(ws);
    if (!c.stored) {
      EXPECT_EQ(ws.circuit.textLabel.count, 0);
      continue;
    }
    ASSERT_EQ(ws.circuit.textLabel.count, 1);
    const TextLabel& t = ws.circuit.textLabel[1];
    EXPECT_EQ(t.length, c.stored->size());
    EXPECT_EQ(LabelText(t), *c.stored);
    EXPECT_EQ(t.x, 123.0f);
    EXPECT_EQ(t.y, 45.0f);
    EXPECT_EQ(t.size, 1);
  }
  EXPECT_EQ(host.textPrompts, std::vector<std::string>(cases.size(), "Entrez le texte : "));
  // Five of the seven cases store a label; the empty and the cancelled text end before this
  // question.
  EXPECT_EQ(host.questions, std::vector<std::string>(5, "Hauteur double ?"));
}

TEST_F(PlaceTextTest, DoubleHeightOnlyOnYesAndCancelStillAddsTheLabel) {
  const std::vector<std::pair<Answer, int>> cases = {
      {Answer::Yes, 2}, {Answer::No, 1}, {Answer::Cancel, 1}};
  for (const auto& [answer, size] : cases) {
    ResetCircuit(ws.circuit);
    host.Click(10, 20).AnswerText("P1").AnswerQuestion(answer);
    PlaceText(ws);
    ASSERT_EQ(ws.circuit.textLabel.count, 1);
    EXPECT_EQ(ws.circuit.textLabel[1].size, size);
  }
}

TEST_F(PlaceTextTest, PromptThenCancelWhilePositioningAddsNothing) {
  host.Move(40, 40).RightClick(40, 40);
  PlaceText(ws);
  EXPECT_EQ(ws.circuit.textLabel.count, 0);
  EXPECT_TRUE(host.textPrompts.empty());
  // The move adds no status of its own: one prompt, then the closing text.
  ASSERT_EQ(host.statuses.size(), 2u);
  EXPECT_EQ(host.statuses[0].colour, 0xC0C0C0u);
  EXPECT_EQ(host.statuses[0].text, "<Texte>  Position du texte ? , bouton droit = retour");
  EXPECT_EQ(host.statuses[1].colour, White);
  EXPECT_EQ(host.statuses[1].text, "Vorn");
}

TEST_F(PlaceTextTest, TexteAddsUpToEightyLabelsThenOnlyChangesMode) {
  // Leaves one free place, so the first AddText fills it and the second finds the circuit full.
  FillLabels(79);
  host.Click(5, 5).AnswerText("dernier").AnswerQuestion(Answer::No);
  AddText(ws);
  EXPECT_EQ(ws.circuit.textLabel.count, 80);
  EXPECT_TRUE(ws.app.CircuitModified);

  // Cleared so that the checks below see only what the second call does.
  ws.app.CircuitModified = false;
  host.menuStates.clear();
  host.statuses.clear();
  AddText(ws);  // would fail the test if it waited for input
  EXPECT_EQ(ws.circuit.textLabel.count, 80);
  EXPECT_FALSE(ws.app.CircuitModified);
  EXPECT_EQ(host.menuStates, (std::vector<bool>{true, false}));
  ASSERT_EQ(host.statuses.size(), 1u);
  EXPECT_EQ(host.statuses[0].text, "Vorn");
}

TEST_F(PlaceTextTest, RightClickInTexteAddsNothingButStillMarksTheCircuitModified) {
  host.RightClick(30, 30);
  AddText(ws);
  EXPECT_EQ(ws.circuit.textLabel.count, 0);
  EXPECT_TRUE(ws.app.CircuitModified);
  EXPECT_FALSE(ws.app.ToolActive);
  EXPECT_EQ(host.statuses.back().text, "Vorn");
}

}  // namespace
}  // namespace vorn
