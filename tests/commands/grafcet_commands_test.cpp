// The GRAFCET's editor as both shells use it through ShellCore: the example
// lesson's chart written from an empty one with the buttons, the selection
// and the dialogs, each edit one change for undo; refusals that change
// nothing; the run refused while a text does not read, and the chart drawn
// again at every time step of a run.
#include "commands/grafcet_commands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "clock/clock.h"
#include "commands/command_table.h"
#include "commands/history_commands.h"
#include "commands/shell_core.h"
#include "commands_fixture.h"
#include "grafcet/chart_drawing.h"
#include "grafcet/chart_problems_of.h"
#include "grafcet/chart_text.h"
#include "support/example_circuits.h"
#include "support/temp_dir.h"
#include "workspace/history.h"

namespace vorn::test {
namespace {

class ChartPlatform : public ShellPlatform {
 public:
  void RunPlatformCommand(CommandId) override {}
  void AfterCommand() override {}
  bool DiagramVisible() const override { return false; }
  void ShowDiagram(const StepRecord&, const Circuit&) override {}
  void CloseDiagram() override {}
  void SetDiagramRecord(const StepRecord*, const Circuit&) override {}
  void DiagramStepAdded() override {}
  void ChartChanged() override { ++redrawn; }
  int redrawn = 0;
};

class GrafcetEditorTest : public CommandsTest {
 protected:
  GrafcetEditorTest() : core(ws, platform) {}

  // Tab until the step or transition numbered `number` is selected.
  void SelectByKeys(ChartHit::Kind kind, int number) {
    for (int i = 0; i < 20; ++i) {
      core.RunChartCommand(*ChartCommandOfKey(ChartKey::Tab));
      const ChartHit& s = core.ChartEditor().Selection();
      const Grafcet& g = ws.circuit.grafcet;
      if (s.kind == kind && kind == ChartHit::Kind::Step &&
          g.step[static_cast<std::size_t>(s.index)].number == number)
        return;
      if (s.kind == kind && kind == ChartHit::Kind::Transition &&
          g.transition[static_cast<std::size_t>(s.index)].number == number)
        return;
    }
    FAIL() << "no item " << number;
  }

  ChartPlatform platform;
  ShellCore core;
};

TEST_F(GrafcetEditorTest, TheLessonsChartIsWrittenOneUndoableChangePerEdit) {
  // Five steps in sequence and the loop back: six buttons, six changes.
  for (int i = 0; i < 5; ++i) core.RunChartCommand(*ChartCommandOfKey(ChartKey::Letter, 'N'));
  core.RunChartCommand(*ChartCommandOfKey(ChartKey::Letter, 'B'));
  EXPECT_EQ(ws.history.UndoableSteps(), 6);
  // The actions, through the step's dialog (actions, number, initial).
  const char* actions[] = {"A+", "B+", "A-", "B-"};
  for (int k = 0; k < 4; ++k) {
    SelectByKeys(ChartHit::Kind::Step, k + 1);
    host.AnswerProperties(std::vector<std::string>{actions[k], std::to_string(k + 1), "0"});
    core.RunChartCommand(*ChartCommandOfKey(ChartKey::Enter));
  }
  // The receptivities, through the transition's dialog.
  const char* receptivities[] = {"m.a0.b0", "a1", "b1", "a0", "b0"};
  for (int k = 0; k < 5; ++k) {
    SelectByKeys(ChartHit::Kind::Transition, k);
    const Grafcet& g = ws.circuit.grafcet;
    const GrafcetTransition& t =
        g.transition[static_cast<std::size_t>(core.ChartEditor().Selection().index)];
    const std::string before = std::to_string(g.step[static_cast<std::size_t>(t.before[0])].number);
    const std::string after = std::to_string(g.step[static_cast<std::size_t>(t.after[0])].number);
    host.AnswerProperties(
        std::vector<std::string>{receptivities[k], std::to_string(k), before, after});
    core.RunChartCommand(ChartCommand::EditSelected);
  }
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(ws.history.UndoableSteps(), 15);
  EXPECT_TRUE(ws.app.CircuitModified);

  ExampleBuilder lesson;
  BuildGrafcetCycle(lesson);
  EXPECT_TRUE(SameChart(ws.circuit.grafcet, lesson.circuit().grafcet));

  // One undo takes back the last receptivity only; redo puts it back.
  UndoChange(ws);
  EXPECT_EQ(TextOf(ws.circuit.grafcet.transition[5].receptivity), "");
  EXPECT_EQ(TextOf(ws.circuit.grafcet.transition[4].receptivity), "a0");
  RedoChange(ws);
  EXPECT_TRUE(SameChart(ws.circuit.grafcet, lesson.circuit().grafcet));
}

TEST_F(GrafcetEditorTest, ARefusedEditSaysWhyInFrenchAndChangesNothing) {
  core.RunChartCommand(ChartCommand::AppendStep);
  core.RunChartCommand(ChartCommand::AppendStep);
  core.RunChartCommand(ChartCommand::CloseLoop);
  const int steps = ws.history.UndoableSteps();
  const auto before = std::make_unique<Grafcet>(ws.circuit.grafcet);

  struct Case {
    const char* what;
    ChartCommand command;
    std::vector<std::vector<std::string>> answers;  // dialogs, the last one cancelled
    const char* said;
  };
  const std::vector<Case> cases = {
      {"the loop closed twice", ChartCommand::CloseLoop, {}, "La boucle est déjà fermée"},
      {"a step number taken", ChartCommand::EditSelected, {{"A+", "0", "0"}}, "déjà celui"},
      {"a number that is no number", ChartCommand::EditSelected, {{"", "x1", "0"}}, "refusé"},
      {"five actions", ChartCommand::EditSelected, {{"A;B;C;D;E", "1", "0"}}, "4 actions au plus"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.messages.clear();
    if (c.command == ChartCommand::EditSelected) {
      SelectByKeys(ChartHit::Kind::Step, 1);
      for (const auto& a : c.answers) host.AnswerProperties(a);
      host.AnswerProperties(std::nullopt);
    }
    core.RunChartCommand(c.command);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].text.find(c.said), std::string::npos) << host.messages[0].text;
    EXPECT_TRUE(SameChart(ws.circuit.grafcet, *before));
    EXPECT_EQ(ws.history.UndoableSteps(), steps);
  }
}

TEST_F(GrafcetEditorTest, AClickSelectsWhatTheChartShowsThereAndDeleteRemovesIt) {
  core.RunChartCommand(ChartCommand::AppendStep);
  core.RunChartCommand(ChartCommand::AppendStep);
  const GrafcetLayout layout = ViewOfChart(ws.circuit).layout;
  const ChartBox& square = layout.steps[2].square;
  core.ClickChart({square.x + 5, square.y + 5});
  EXPECT_EQ(core.ChartEditor().Selection(), (ChartHit{ChartHit::Kind::Step, 2, 0}));
  EXPECT_TRUE(SelectionBox(layout, core.ChartEditor().Selection()));
  core.ClickChart(layout.transitions[1].centre);
  EXPECT_EQ(core.ChartEditor().Selection().kind, ChartHit::Kind::Transition);
  core.RunChartCommand(*ChartCommandOfKey(ChartKey::Delete));
  EXPECT_EQ(ws.circuit.grafcet.transitionCount, 0);
  EXPECT_EQ(core.ChartEditor().Selection().kind, ChartHit::Kind::None);
  core.ClickChart({-50, -50});
  EXPECT_EQ(core.ChartEditor().Selection().kind, ChartHit::Kind::None);
}

TEST_F(GrafcetEditorTest, TheRunIsRefusedWhileAReceptivityDoesNotRead) {
  ExampleBuilder lesson;
  BuildGrafcetCycle(lesson);
  ws.circuit = lesson.circuit();
  SetGrafcetText(ws.circuit.grafcet.transition[2].receptivity, "a1.(b0");
  ws.history.Start(ws.circuit);
  core.Run(MenuCommandOf(CommandId::StartRun));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].text.find("Réceptivité de la transition 1"), std::string::npos)
      << host.messages[0].text;
  EXPECT_EQ(core.LastRun(), nullptr);

  // Mended, it runs, and the chart is drawn at the start and each time step.
  SetGrafcetText(ws.circuit.grafcet.transition[2].receptivity, "a1");
  host.messages.clear();
  const int x = static_cast<int>(ClockX), y = static_cast<int>(ClockY);
  host.Click(x, y).Click(x, y).RightClick();
  platform.redrawn = 0;
  core.Run(MenuCommandOf(CommandId::StartRun));
  EXPECT_TRUE(host.messages.empty());
  EXPECT_GE(platform.redrawn, 3);
  EXPECT_FALSE(core.Running());
}

}  // namespace
}  // namespace vorn::test

namespace vorn::test {
namespace {

// "Image SVG..." writes the chart as its window draws it, red problems
// included, and changes nothing of the circuit; a refused place keeps the old
// file and says so.
TEST_F(GrafcetEditorTest, TheChartIsSavedAsTheSvgItsDrawingMakes) {
  ExampleBuilder b;
  BuildGrafcetCycle(b);
  ws.circuit = b.circuit();
  SetGrafcetText(ws.circuit.grafcet.transition[2].receptivity, "a1.(");
  const Circuit before = ws.circuit;

  host.AnswerFile(Path("cycle.svg"));
  core.RunChartCommand(*ChartCommandOfKey(ChartKey::Letter, 'S'));
  const GrafcetProblems problems = ProblemsOf(ws.circuit);
  const std::string expected = GrafcetSvgBytes({&ws.circuit.grafcet, &problems, nullptr});
  const std::vector<std::uint8_t> written = ReadBytes(Path("cycle.svg"));
  EXPECT_EQ(std::string(written.begin(), written.end()), expected);
  EXPECT_NE(expected.find("#ff0000"), std::string::npos) << "the broken receptivity in red";
  EXPECT_TRUE(SameRecords(ws.circuit, before));
  EXPECT_EQ(ws.history.UndoableSteps(), 0);
  EXPECT_TRUE(host.messages.empty());

  host.AnswerFile(Path("no-such-folder/cycle.svg"));
  core.RunChartCommand(ChartCommand::SaveSvg);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].text.find("no-such-folder/cycle.svg"), std::string::npos);
}

}  // namespace
}  // namespace vorn::test
