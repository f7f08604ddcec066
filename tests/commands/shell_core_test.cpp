// The core both shells run their commands and keys through: the menu's
// gating rule, the record of the last run and when it ends, and what a
// command's error and its end show.
#include "commands/shell_core.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "commands/commands_fixture.h"
#include "edit/component_library.h"
#include "model/constructors.h"
#include "sim/step_record.h"

namespace vorn::test {
namespace {

// A platform that writes down what the core asks of it.
class RecordingPlatform : public ShellPlatform {
 public:
  explicit RecordingPlatform(const ScriptedHost& host) : host_(host) {}

  void RunPlatformCommand(CommandId id) override {
    calls.push_back("platform " + std::to_string(static_cast<int>(id)));
  }
  void AfterCommand() override { calls.push_back("after"); }
  bool DiagramVisible() const override { return visible; }
  void ShowDiagram(const StepRecord& record, const Circuit&) override {
    shown = &record;
    visible = true;
    calls.push_back("show");
  }
  void CloseDiagram() override {
    visible = false;
    // The questions asked so far: a command that changes the circuit asks
    // its own after the record ended.
    calls.push_back("close after " + std::to_string(host_.questions.size()) + " questions");
  }
  void SetDiagramRecord(const StepRecord* record, const Circuit&) override {
    calls.push_back(record ? "record" : "no record");
  }
  void DiagramStepAdded() override { calls.push_back("step"); }

  std::vector<std::string> calls;
  bool visible = false;
  const StepRecord* shown = nullptr;

 private:
  const ScriptedHost& host_;
};

class ShellCoreTest : public CommandsTest {
 protected:
  ShellCoreTest() : platform(host), core(ws, platform) {}

  // "Exécuter", ended at once by Escape.
  void RunAndEnd() {
    host.Escape();
    core.Run(MenuCommandOf(CommandId::StartRun));
    ASSERT_NE(core.LastRun(), nullptr);
    platform.calls.clear();
  }

  RecordingPlatform platform;
  ShellCore core;
};

int RowOf(CommandId id) {
  return static_cast<int>(&MenuCommandOf(id) - std::begin(MenuCommandTable));
}

TEST(CommandGating, EachGatingIsEnabledWhenItsRuleSays) {
  struct Case {
    Gating gating;
    bool toolActive;
    bool enabled;
  };
  const Case cases[] = {
      {Gating::None, false, true},         {Gating::None, true, true},
      {Gating::GreyedInTool, false, true}, {Gating::GreyedInTool, true, false},
      {Gating::OnlyInTool, false, false},  {Gating::OnlyInTool, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.gating));
    SCOPED_TRACE(c.toolActive);
    const MenuCommand command{CommandId::NewCircuit, "", MenuPlace::Bar, c.gating, nullptr};
    EXPECT_EQ(CommandEnabled(command, c.toolActive), c.enabled);
  }
}

TEST_F(ShellCoreTest, AMenuRowRunsOnlyWhileEnabledAndTheMenuAndSpacersRunNothing) {
  // "A propos" is the platform's own and greyed while a tool runs.
  core.RunMenuRow(RowOf(CommandId::ShowAbout));
  const std::string about = "platform " + std::to_string(static_cast<int>(CommandId::ShowAbout));
  EXPECT_EQ(platform.calls, (std::vector<std::string>{about, "after"}));
  platform.calls.clear();
  for (int row : {RowOf(CommandId::FileMenu), RowOf(CommandId::Spacer), -1,
                  static_cast<int>(std::size(MenuCommandTable))})
    core.RunMenuRow(row);
  // "Retour" while no tool runs.
  core.RunMenuRow(RowOf(CommandId::EndTool));
  EXPECT_TRUE(platform.calls.empty());
  EXPECT_FALSE(ws.input.RightButton);
}

TEST_F(ShellCoreTest, TheRecordEndsAndItsDiagramClosesBeforeACommandThatChangesTheCircuit) {
  AddPowerSource(ws.circuit, 50, 50);
  RunAndEnd();
  // Ctrl+D opens the diagram on the record; a zoom keeps it.
  core.ToggleDiagram();
  EXPECT_EQ(platform.shown, core.LastRun());
  core.Run(MenuCommandOf(CommandId::ZoomIn));
  EXPECT_NE(core.LastRun(), nullptr);
  EXPECT_TRUE(platform.visible);
  // "Nouveau" on a modified circuit asks whether to save it, after the end.
  ws.app.CircuitModified = true;
  host.AnswerQuestion(Answer::No);
  platform.calls.clear();
  core.Run(MenuCommandOf(CommandId::NewCircuit));
  EXPECT_EQ(core.LastRun(), nullptr);
  EXPECT_EQ(host.questions.size(), 1U);
  EXPECT_EQ(platform.calls,
            (std::vector<std::string>{"close after 0 questions", "no record", "after"}));
  // Without a record, Ctrl+D opens nothing.
  platform.calls.clear();
  core.ToggleDiagram();
  EXPECT_TRUE(platform.calls.empty());
}

TEST_F(ShellCoreTest, AKeyThatChangesTheCircuitEndsTheRecordAndCtrlDClosesAnOpenDiagram) {
  AddPowerSource(ws.circuit, 50, 50);
  RunAndEnd();
  const KeyRow* ctrlD = FindKey({KeyCode::Character, 'D', false, keymod::Ctrl}, Platform::Page);
  ASSERT_NE(ctrlD, nullptr);
  core.RunKey(*ctrlD);
  EXPECT_TRUE(platform.visible);
  core.RunKey(*ctrlD);
  EXPECT_FALSE(platform.visible);
  EXPECT_NE(core.LastRun(), nullptr);
  const KeyRow* ctrlZ = FindKey({KeyCode::Character, 'Z', false, keymod::Ctrl}, Platform::Desktop);
  ASSERT_NE(ctrlZ, nullptr);
  core.RunKey(*ctrlZ);
  EXPECT_EQ(core.LastRun(), nullptr);
}

TEST_F(ShellCoreTest, ARunRecordsItsStepsAndTheOpenDiagramHearsEach) {
  AddPowerSource(ws.circuit, 50, 50);
  platform.visible = true;  // left open from before
  host.Tick().Tick().Escape();
  core.Run(MenuCommandOf(CommandId::StartRun));
  ASSERT_NE(core.LastRun(), nullptr);
  EXPECT_EQ(platform.calls.front(), "record");
  const auto steps = std::count(platform.calls.begin(), platform.calls.end(), "step");
  EXPECT_GT(steps, 0);
  EXPECT_EQ(steps, core.LastRun()->Steps());
  EXPECT_EQ(platform.calls.back(), "after");
}

TEST_F(ShellCoreTest, AnErrorIsShownInTheErrorBoxAndTheCommandsEndIsStillShown) {
  core.RunCommand([] { throw std::runtime_error("disque plein"); });
  ASSERT_EQ(host.messages.size(), 1U);
  EXPECT_EQ(host.messages[0].text, "Erreur : disque plein");
  EXPECT_EQ(host.messages[0].caption, "Vorn");
  EXPECT_EQ(host.messages[0].icon, MessageIcon::Error);
  EXPECT_EQ(platform.calls, (std::vector<std::string>{"after"}));
}

int EntryNamed(std::string_view name) {
  for (std::size_t i = 0; i < LibraryEntries().size(); ++i)
    if (LibraryEntries()[i].name == name) return static_cast<int>(i);
  ADD_FAILURE() << "no entry " << name;
  return 0;
}

// The inverted lines drawn so far that show on the drawing.
long OutlineOnDrawing(const RecordingSurface& surface) {
  const auto shows = [](Pixel p) {
    return p.x >= 0 && p.y >= 0 && p.x < DrawingWidth && p.y < DrawingHeight;
  };
  return std::count_if(surface.lines.begin(), surface.lines.end(), [&](const DrawnLine& l) {
    return l.pen.mode == PenMode::Invert && (shows(l.from) || shows(l.to));
  });
}

// The shells report where the dragging pointer is; the core turns it into
// the placing step's input: the outline over the drawing only, the drop a
// click where the drag ends over it, anything else a cancel.
TEST_F(ShellCoreTest, ADragFromTheLibraryDropsWhereItEndsOverTheDrawingAndNowhereElse) {
  const int source = EntryNamed("Source de puissance");
  const struct {
    const char* what;
    PointerKind from;
    std::optional<Pixel> end;  // nothing: off the drawing
    bool escape;
    int placedX, placedY;  // 0: nothing placed
  } cases[] = {
      {"mouse dropped on the drawing", PointerKind::Mouse, Pixel{260, 160}, false, 260, 160},
      {"finger, under itself at zoom 1.1", PointerKind::Finger, Pixel{330, 220}, false, 300, 200},
      {"released off the drawing", PointerKind::Mouse, std::nullopt, false, 0, 0},
      {"Escape", PointerKind::Mouse, Pixel{260, 160}, true, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    surface.lines.clear();
    const int before = ws.circuit.powerSource.count;
    long offDrawing = -1, overDrawing = -1;
    host.Do([&] {
          core.LibraryDragMoved(std::nullopt, c.from);
          offDrawing = OutlineOnDrawing(surface);
        })
        .Do([&] {
          core.LibraryDragMoved(Pixel{240, 140}, c.from);
        })
        .Do([&] {
          overDrawing = OutlineOnDrawing(surface);
          core.LibraryDragMoved(c.end, c.from);
          if (c.escape) OnEscape(ws.input);
        });
    if (!c.escape) host.Do([&] { core.LibraryDragEnded(c.end, c.from); });
    core.DragLibraryEntry(source, c.from);
    EXPECT_EQ(offDrawing, 0) << "no outline off the drawing";
    EXPECT_GT(overDrawing, 0) << "the outline over it";
    EXPECT_FALSE(core.LibraryDragging());
    EXPECT_FALSE(ws.app.ToolActive);
    if (c.placedX == 0) {
      EXPECT_EQ(ws.circuit.powerSource.count, before);
    } else {
      ASSERT_EQ(ws.circuit.powerSource.count, before + 1);
      EXPECT_EQ(ws.circuit.powerSource[before + 1].x, static_cast<float>(c.placedX));
      EXPECT_EQ(ws.circuit.powerSource[before + 1].y, static_cast<float>(c.placedY));
    }
    EXPECT_EQ(host.PendingEvents(), 0u);
  }
  EXPECT_EQ(ws.history.UndoableSteps(), 2);

  // No drag while a tool runs, and a report without a drag does nothing.
  EnterToolMode(ws);
  core.DragLibraryEntry(source, PointerKind::Mouse);
  LeaveToolMode(ws);
  core.LibraryDragEnded(Pixel{100, 100}, PointerKind::Mouse);
  EXPECT_FALSE(ws.input.LeftButton || ws.input.LeftPressSeen);
  EXPECT_EQ(ws.circuit.powerSource.count, 2);
}

}  // namespace
}  // namespace vorn::test
