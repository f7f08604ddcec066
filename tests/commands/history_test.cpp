// Undo and redo through the real commands: the tools are driven by the
// scripted host on the sequencer example, opened with "Ouvrir...", and every
// state is compared with the circuit's whole bytes (counts, records, padding,
// the slots above the counts).
#include "workspace/history.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "clock/clock.h"
#include "commands/commands_fixture.h"
#include "commands/file_commands.h"
#include "commands/history_commands.h"
#include "commands/menu_commands.h"
#include "commands/startup.h"
#include "commands/view_commands.h"
#include "grafcet/chart_edit.h"
#include "grafcet/chart_text.h"
#include "model/circuit_file.h"
#include "model/constructors.h"
#include "model/part_names.h"
#include "render/primitives.h"

namespace vorn {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the object's memory as it stands, so a comparison also covers what a saved file would not
// show, such as leftovers in unused slots.
Bytes WholeBytes(const Circuit& c) {
  Bytes b(sizeof(Circuit));
  std::memcpy(b.data(), &c, sizeof(Circuit));
  return b;
}

// The pixel of a palette sample's reference point: the palette is shown at zoom 1.1.
int PalettePixel(float c) {
  // Rounds to the nearest pixel: 10 gives 11, and 95 gives 104.5, which becomes 105.
  return static_cast<int>(std::lround(c * 1.1));
}

// Positions in the sequencer example, drawn at zoom 1 after "Ouvrir...".
constexpr int StartSwitchX = 60, StartSwitchY = 410;
constexpr int ValveAX = 70, ValveAY = 160;
constexpr int ValveBX = 70, ValveBY = 310;
constexpr int CylinderAX = 260, CylinderAY = 70;
// Added to the example for the line tool: a supply and a junction below it.
constexpr int SupplyX = 650, SupplyY = 120;
// The junction lies straight below the supply, at the same x, so two clicks are enough to draw the
// line between them.
constexpr int JunctionX = 650, JunctionY = 205;

// Prepares one circuit file that the tests open through the real command, so each starts from the
// same state with an empty history. Tools run until their script ends them, hence the clicks are
// queued before the command is called.
class HistoryTest : public test::CommandsTest {
 protected:
  HistoryTest() {
    Circuit& c = *example;
    ResetCircuit(c);
    EXPECT_EQ(LoadCircuitFile(std::string(VORN_EXAMPLES) + "/06_sequenceur.vrn", c), std::nullopt);
    // Added after the lesson is loaded, so that the file written below holds the lesson and both
    // extra components.
    AddPowerSource(c, SupplyX, SupplyY);
    AddPowerJunction(c, JunctionX, JunctionY);
    WriteBytes(Path("circuit.vrn"), SerializeCircuit(c));
  }

  // "Ouvrir..." on the example, declining to save an edited circuit.
  void Open() {
    // The answer is queued only when the question will be asked; otherwise it would be left over
    // for a later one.
    if (ws.app.CircuitModified) host.AnswerQuestion(Answer::No);
    host.AnswerFile(Path("circuit.vrn"));
    OpenCircuit(ws);
    // The positions above are pixels only at zoom 1. A failure here leaves Open but not the test
    // that called it.
    ASSERT_EQ(ws.draw.ZoomFactor, 1.0f);
  }

  // The texts shown since the last call.
  std::vector<std::string> TakeStatuses() {
    std::vector<std::string> texts;
    for (const test::ShownStatus& s : host.statuses) texts.push_back(s.text);
    host.statuses.clear();
    return texts;
  }

  // Delivers what the script holds after the tool returned (the release of
  // its last click), as the window would between two commands.
  void Drain() {
    while (host.PendingEvents() > 0) host.ProcessEvents();
  }

  void Run(void (*command)(Workspace&)) {
    command(ws);
    Drain();
  }

  void Undo() { UndoChange(ws); }
  void Redo() { RedoChange(ws); }

  std::unique_ptr<Circuit> example = std::make_unique<Circuit>();
};

// One kind of change: act only queues the input, the command then consumes it, and check confirms
// that the intended change took place before undo is tried on it.
struct StepCase {
  const char* name;
  const char* shownName;  // in "Annulé : ..."
  std::function<void(HistoryTest&, test::ScriptedHost&)> act;
  std::function<void(const Circuit& before, const Circuit& after)> check;
};

// Runs each tool once, then undoes and redoes its single step. Comparing whole bytes catches a
// table, count or slot that the history failed to restore.
TEST_F(HistoryTest, EachKindOfStepIsUndoneAndRedoneByteForByte) {
  using H = test::ScriptedHost;
  const std::vector<StepCase> cases = {
      {"palette", "nouveau composant",
       [](HistoryTest&, H& h) { h.Click(PalettePixel(10), PalettePixel(95)).Click(650, 300); },
       [](const Circuit& b, const Circuit& a) {
         EXPECT_EQ(a.cylinder.count, b.cylinder.count + 1);
       }},
      {"text", "texte",
       [](HistoryTest&, H& h) { h.Click(650, 400).AnswerText("abc").AnswerQuestion(Answer::No); },
       [](const Circuit& b, const Circuit& a) {
         EXPECT_EQ(a.textLabel.count, b.textLabel.count + 1);
       }},
      {"power line", "ligne",
       [](HistoryTest&, H& h) {
         h.Click(SupplyX, SupplyY).Click(JunctionX, JunctionY).Down(0, 0, MouseButton::Right);
       },
       [](const Circuit& b, const Circuit& a) {
         EXPECT_EQ(a.powerLine.count, b.powerLine.count + 1);
       }},
      {"erase of a valve with its actuators and lines", "effacement",
       [](HistoryTest&, H& h) { h.Click(ValveAX, ValveAY).RightClick(); },
       [](const Circuit& b, const Circuit& a) {
         // One erasure touches several tables: the valve goes with two actuators and some lines of
         // both kinds, and a single undo must bring them all back.
         EXPECT_EQ(a.valve.count, b.valve.count - 1);
         EXPECT_EQ(a.valveActuator.count, b.valveActuator.count - 2);
         EXPECT_LT(a.powerLine.count, b.powerLine.count);
         EXPECT_LT(a.controlLine.count, b.controlLine.count);
       }},
      {"move of a cylinder with its lines", "déplacement",
       [](HistoryTest&, H& h) {
         h.Click(CylinderAX, CylinderAY).Click(CylinderAX + 40, CylinderAY - 30).RightClick();
       },
       [](const Circuit& b, const Circuit& a) {
         EXPECT_EQ(a.cylinder[1].x, b.cylinder[1].x + 40);
         // The line's record must differ too, so the step covers what the move changed beyond the
         // cylinder itself.
         EXPECT_NE(std::memcmp(&a.powerLine[2], &b.powerLine[2], sizeof(CircuitLine)), 0)
             << "the line on the cylinder follows it";
       }},
      {"whole run", "exécution",
       [](HistoryTest&, H& h) {
         h.Click(StartSwitchX, StartSwitchY);
         // Twelve clicks on the clock must leave the sequencer, the cylinder and the control
         // element away from where they started, since the check below requires all three to
         // differ.
         for (int tick = 0; tick < 12; ++tick) h.Click(ToPixel(ClockX, 1), ToPixel(ClockY, 1));
         h.Down(5, 5, MouseButton::Right);
       },
       [](const Circuit& b, const Circuit& a) {
         EXPECT_NE(a.sequencer[1].currentStep, b.sequencer[1].currentStep);
         EXPECT_NE(a.cylinder[1].position, b.cylinder[1].position);
         EXPECT_NE(a.controlElement[1].position, b.controlElement[1].position);
       }},
  };
  // Matched to the cases by position: commands[i] runs the script of cases[i]. The assertion below
  // compares only the lengths, so a new case needs its command at the same place.
  const std::vector<void (*)(Workspace&)> commands = {AddComponent, AddText,   AddPowerLines,
                                                      EraseItems,   MoveItems, StartRun};
  ASSERT_EQ(commands.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const StepCase& sc = cases[i];
    SCOPED_TRACE(sc.name);
    // After the first pass the redo has left the circuit modified, so Open also answers No.
    // Loading again empties the history, which is why one step is expected in every pass.
    Open();
    const Bytes before = WholeBytes(ws.circuit);
    const auto beforeCircuit = std::make_unique<Circuit>(ws.circuit);
    sc.act(*this, host);
    commands[i](ws);
    Drain();
    const Bytes after = WholeBytes(ws.circuit);
    sc.check(*beforeCircuit, ws.circuit);
    // Must hold before going on: with no step, the undo would do nothing, and with two it would
    // stop halfway.
    ASSERT_EQ(ws.history.UndoableSteps(), 1);

    // Discards what the tool itself showed, paused for and drew, so the checks below see only the
    // undo.
    TakeStatuses();
    host.pauses.clear();
    surface.Clear();
    Undo();
    EXPECT_EQ(WholeBytes(ws.circuit), before);
    EXPECT_FALSE(ws.app.CircuitModified) << "back at the state opened";
    EXPECT_TRUE(Redrawn());
    EXPECT_EQ(TakeStatuses(),
              (std::vector<std::string>{std::string("Annulé : ") + sc.shownName, "Vorn"}));
    // One pause goes with the two texts: the name of the step is shown for a while, then the usual
    // caption comes back.
    EXPECT_EQ(host.pauses, (std::vector<int>{HistoryStatusMs}));

    surface.Clear();
    Redo();
    EXPECT_EQ(WholeBytes(ws.circuit), after);
    EXPECT_TRUE(ws.app.CircuitModified);
    EXPECT_TRUE(Redrawn());
    EXPECT_EQ(TakeStatuses(),
              (std::vector<std::string>{std::string("Rétabli : ") + sc.shownName, "Vorn"}));
  }
}

TEST_F(HistoryTest, SeveralErasuresOrMovesInOneUseAreSeveralSteps) {
  Open();
  const Bytes opened = WholeBytes(ws.circuit);
  Bytes afterFirst;
  // The callback runs inside the tool, between the two erasures, the only moment when the state
  // after the first one can be seen.
  host.Click(ValveAX, ValveAY).Do([&] { afterFirst = WholeBytes(ws.circuit); });
  host.Click(ValveBX, ValveBY).RightClick();
  Run(EraseItems);
  ASSERT_EQ(ws.history.UndoableSteps(), 2);
  const Bytes afterBoth = WholeBytes(ws.circuit);

  Undo();
  EXPECT_EQ(WholeBytes(ws.circuit), afterFirst);
  Undo();
  EXPECT_EQ(WholeBytes(ws.circuit), opened);
  // Both steps must still be there after two undos, and redoing them in turn leads back to the
  // state after both.
  Redo();
  Redo();
  EXPECT_EQ(WholeBytes(ws.circuit), afterBoth);
}

// A cancelled tool adds no step, also when it wrote above a table's count (the
// line tool starts each line in the slot behind the last). The next change
// then goes back to the circuit as the cancel left it.
TEST_F(HistoryTest, ACancelledToolAddsNoStep) {
  using H = test::ScriptedHost;
  // A tool and the input that makes it end without a change.
  struct Cancel {
    const char* name;
    void (*command)(Workspace&);
    std::function<void(H&)> script;
  };
  const std::vector<Cancel> cases = {
      {"palette, right click on it", AddComponent, [](H& h) { h.RightClick(30, 30); }},
      {"palette, Escape during the drag", AddComponent,
       [](H& h) { h.Click(PalettePixel(10), PalettePixel(95)).Move(600, 300).Escape(); }},
      {"text, right click", AddText, [](H& h) { h.Move(40, 40).RightClick(40, 40); }},
      {"text, empty text", AddText, [](H& h) { h.Click(650, 400).AnswerText(""); }},
      {"line, cancelled after its origin", AddPowerLines,
       [](H& h) { h.Click(SupplyX, SupplyY).Click(SupplyX, 300).Down(0, 0, MouseButton::Right); }},
      {"erase, right click", EraseItems, [](H& h) { h.RightClick(); }},
      {"move, cancelled during the drag", MoveItems,
       [](H& h) { h.Click(CylinderAX, CylinderAY).Move(400, 300).Escape(); }},
      {"move to the same place", MoveItems,
       [](H& h) { h.Click(CylinderAX, CylinderAY).Click(CylinderAX, CylinderAY).RightClick(); }},
  };
  for (const Cancel& cc : cases) {
    SCOPED_TRACE(cc.name);
    Open();
    const auto opened = std::make_unique<Circuit>(ws.circuit);
    cc.script(host);
    cc.command(ws);
    Drain();
    // The saved form is compared, not the whole bytes, because a cancelled line may leave
    // something in a slot above the count.
    EXPECT_EQ(SerializeCircuit(ws.circuit), SerializeCircuit(*opened));
    EXPECT_EQ(ws.history.UndoableSteps(), 0);
    // Taken after the cancel, so it includes such leftovers; the undo of the next real change must
    // restore exactly this.
    const Bytes cancelled = WholeBytes(ws.circuit);

    // Nothing to undo: nothing shown, nothing changed.
    host.statuses.clear();
    Undo();
    EXPECT_TRUE(host.statuses.empty());
    EXPECT_EQ(WholeBytes(ws.circuit), cancelled);

    host.Click(ValveAX, ValveAY).RightClick();
    Run(EraseItems);
    ASSERT_EQ(ws.history.UndoableSteps(), 1);
    Undo();
    EXPECT_EQ(WholeBytes(ws.circuit), cancelled);
  }
}

// Two erasures and one undo leave one step on each side. The move drops the redoable one and makes
// two undoable; undoing it leaves one and returns to the first erasure, not to the second.
TEST_F(HistoryTest, AChangeAfterAnUndoDropsTheRedo) {
  Open();
  host.Click(ValveAX, ValveAY).Click(ValveBX, ValveBY).RightClick();
  Run(EraseItems);
  Undo();
  const Bytes afterFirst = WholeBytes(ws.circuit);
  ASSERT_EQ(ws.history.RedoableSteps(), 1);

  host.Click(CylinderAX, CylinderAY).Click(CylinderAX + 40, CylinderAY).RightClick();
  Run(MoveItems);
  EXPECT_EQ(ws.history.RedoableSteps(), 0);
  const Bytes moved = WholeBytes(ws.circuit);
  host.statuses.clear();
  Redo();
  EXPECT_TRUE(host.statuses.empty());
  EXPECT_EQ(WholeBytes(ws.circuit), moved);

  Undo();
  EXPECT_EQ(WholeBytes(ws.circuit), afterFirst);
  EXPECT_EQ(ws.history.UndoableSteps(), 1);
}

// Call the states 0 (opened), 1 (one erasure) and 2 (both). The file holds state 0 until state 1
// is saved; from then on the flag must be clear at 1 and set at 0 and 2, whichever way they are
// reached.
TEST_F(HistoryTest, TheModifiedFlagFollowsTheStateLastLoadedOrSaved) {
  Open();
  host.Click(ValveAX, ValveAY).Click(ValveBX, ValveBY).RightClick();
  Run(EraseItems);
  ASSERT_TRUE(ws.app.CircuitModified);

  // Saving after the first erasure: that state is now the one in the file.
  Undo();
  EXPECT_TRUE(ws.app.CircuitModified) << "one erasure away from the file";
  host.AnswerFile(Path("saved.vrn"));
  ASSERT_EQ(SaveCircuitAs(ws), SaveOutcome::Saved);
  Undo();
  EXPECT_TRUE(ws.app.CircuitModified) << "the state opened is no longer the file's";
  Redo();
  EXPECT_FALSE(ws.app.CircuitModified);
  Redo();
  EXPECT_TRUE(ws.app.CircuitModified);
  Undo();
  EXPECT_FALSE(ws.app.CircuitModified);
  // The close question follows the flag.
  EXPECT_TRUE(ConfirmClose(ws));
  EXPECT_TRUE(host.questions.empty());
  // The clear flag is also true in fact: the circuit serializes to the bytes in the file.
  EXPECT_EQ(SerializeCircuit(ws.circuit), FileBytes(Path("saved.vrn")));

  // A saved state dropped by a new change is never reached again.
  Undo();
  // Moving from state 0 discards state 1, the saved one. The undo returns to 0, which differs from
  // the file, so the flag stays set.
  host.Click(CylinderAX, CylinderAY).Click(CylinderAX + 40, CylinderAY).RightClick();
  Run(MoveItems);
  Undo();
  EXPECT_TRUE(ws.app.CircuitModified);
}

// Makes 40 moves more than the history holds, then walks all the way back and forth. The 40 oldest
// steps must be gone and the others intact.
TEST_F(HistoryTest, KeepsTheLastStepsUpToItsLimit) {
  static_assert(History::MaxSteps >= 200);
  constexpr int Moves = History::MaxSteps + 40;
  Open();
  // One use of "Déplacer", the cylinder going back and forth: one step a move.
  Bytes oldestKept;
  for (int i = 1; i <= Moves; ++i) {
    // Each move picks the cylinder where the last one put it: odd moves go from 260 to 300, even
    // ones from 300 to 260.
    const int from = i % 2 ? CylinderAX : CylinderAX + 40;
    host.Click(from, CylinderAY).Click(CylinderAX + 40 - (from - CylinderAX), CylinderAY);
    // This is move 40, the last one to be dropped. The state it leaves is the oldest that undo can
    // still reach.
    if (i == Moves - History::MaxSteps) host.Do([&] { oldestKept = WholeBytes(ws.circuit); });
  }
  host.RightClick();
  Run(MoveItems);
  ASSERT_EQ(ws.history.UndoableSteps(), History::MaxSteps);
  const Bytes last = WholeBytes(ws.circuit);

  for (int i = 0; i < History::MaxSteps; ++i) Undo();
  EXPECT_EQ(WholeBytes(ws.circuit), oldestKept);
  EXPECT_TRUE(ws.app.CircuitModified) << "the state opened is gone";
  host.statuses.clear();
  // One undo beyond the limit must show nothing and change nothing.
  Undo();
  EXPECT_TRUE(host.statuses.empty());
  EXPECT_EQ(WholeBytes(ws.circuit), oldestKept);

  for (int i = 0; i < History::MaxSteps; ++i) Redo();
  EXPECT_EQ(WholeBytes(ws.circuit), last);
}

// Each way of starting on another circuit must empty both sides of the history, or an undo would
// bring back parts of the circuit that was left.
TEST_F(HistoryTest, NouveauOuvrirAndTheCommandLineStartANewHistory) {
  const std::vector<std::pair<const char*, std::function<void()>>> starts = {
      {"Nouveau",
       [&] {
         // The single undo below leaves one erasure in place, so the circuit is modified and
         // NewCircuit asks.
         host.AnswerQuestion(Answer::No);
         NewCircuit(ws);
       }},
      {"Ouvrir", [&] { Open(); }},
      {"command line",
       [&] {
         test::RecordingSurface bitmap;
         StartUp(ws, bitmap, {Path("circuit.vrn")});
         // The bitmap ends with this function, so drawing goes back to the fixture's surface,
         // which outlives it. The zoom returns to 1 because start-up uses another and the click
         // positions need 1.
         ws.draw.DrawSurface = &surface;
         ws.draw.ZoomFactor = 1.0f;
       }},
  };
  for (const auto& [name, start] : starts) {
    SCOPED_TRACE(name);
    Open();
    host.Click(ValveAX, ValveAY).Click(ValveBX, ValveBY).RightClick();
    Run(EraseItems);
    // Leaves one step to undo and one to redo, so that the emptying of each side can be seen.
    Undo();
    ASSERT_EQ(ws.history.UndoableSteps(), 1);
    ASSERT_EQ(ws.history.RedoableSteps(), 1);

    start();
    EXPECT_EQ(ws.history.UndoableSteps(), 0);
    EXPECT_EQ(ws.history.RedoableSteps(), 0);
    const Bytes started = WholeBytes(ws.circuit);
    // With both sides empty, neither command may touch the new circuit or set its modified flag.
    Undo();
    Redo();
    EXPECT_EQ(WholeBytes(ws.circuit), started);
    EXPECT_FALSE(ws.app.CircuitModified);
  }
}

// A pan moves the circuit but is a change of view: an undo after it keeps the
// view and takes back only the change.
TEST_F(HistoryTest, UndoAfterAPanKeepsThePan) {
  Open();
  const auto opened = std::make_unique<Circuit>(ws.circuit);
  host.Click(ValveAX, ValveAY).RightClick();
  Run(EraseItems);
  PanRight(ws);
  PanDown(ws);

  Undo();
  // The expected result is the opened circuit shifted by one pan step on each axis: the state the
  // undo restores has to be moved by the pans made since.
  ShiftCircuitX(*opened, PanStep);
  ShiftCircuitY(*opened, PanStep);
  EXPECT_EQ(WholeBytes(ws.circuit), WholeBytes(*opened));
}

// The first erasure leaves a step that could be undone, so an undo let through during the second
// use would change the circuit.
TEST_F(HistoryTest, KeysDoNothingWhileAToolRuns) {
  Open();
  host.Click(ValveAX, ValveAY).RightClick();
  Run(EraseItems);
  const Bytes erased = WholeBytes(ws.circuit);
  // Inside "Effacer", waiting for the next click.
  host.Do([&] {
    Undo();
    Redo();
  });
  // Ends the second use without erasing anything, so the count must still be one.
  host.RightClick();
  Run(EraseItems);
  EXPECT_EQ(WholeBytes(ws.circuit), erased);
  EXPECT_EQ(ws.history.UndoableSteps(), 1);
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

// Names belong to the circuit's states: a step that erases a named valve takes
// its names and its actuators' along and undo brings them back; a name given
// alone is a step of its own.
TEST_F(HistoryTest, NamesComeBackWithTheRecordsTheyBelongTo) {
  Circuit& named = *example;
  ASSERT_EQ(SetPartName(named, table::Valve, 1, "1V1"), std::nullopt);
  ASSERT_EQ(SetPartName(named, table::ValveActuator, named.valve[1].leftActuator, "14M1"),
            std::nullopt);
  ASSERT_EQ(SetPartName(named, table::Valve, 2, "2V1"), std::nullopt);
  WriteBytes(Path("circuit.vrn"), SerializeCircuit(named));
  Open();
  ASSERT_EQ(PartNameUtf8(ws.circuit, table::Valve, 1), "1V1");
  const Bytes opened = WholeBytes(ws.circuit);

  host.Click(ValveAX, ValveAY).RightClick();
  Run(EraseItems);
  EXPECT_EQ(PartNameUtf8(ws.circuit, table::Valve, 1), "2V1");
  for (int a = 1; a <= ws.circuit.valveActuator.count; ++a)
    EXPECT_EQ(PartNameOf(ws.circuit, table::ValveActuator, a), "") << a;
  const Bytes erased = WholeBytes(ws.circuit);
  Undo();
  EXPECT_EQ(WholeBytes(ws.circuit), opened);
  EXPECT_EQ(PartNameUtf8(ws.circuit, table::ValveActuator, ws.circuit.valve[1].leftActuator),
            "14M1");
  Redo();
  EXPECT_EQ(WholeBytes(ws.circuit), erased);

  ASSERT_EQ(SetPartName(ws.circuit, table::Cylinder, 1, "1A"), std::nullopt);
  EXPECT_TRUE(ws.history.Record(ws.circuit, ChangeKind::Component));
  EXPECT_FALSE(ws.history.Record(ws.circuit, ChangeKind::Component)) << "nothing more changed";
  // Its run state is not part of a state: a step that changes only that is none.
  ws.circuit.controlElement.Extra(1).run.count = 5;
  EXPECT_FALSE(ws.history.Record(ws.circuit, ChangeKind::Run));
  Undo();
  EXPECT_EQ(PartNameOf(ws.circuit, table::Cylinder, 1), "");
  EXPECT_EQ(WholeBytes(ws.circuit), erased);
}

// An edit of the chart alone is a step of its own, undone and redone byte
// for byte with its status; a change of the chart's run state alone is none.
TEST_F(HistoryTest, AChartEditIsOneStep) {
  Open();
  const Bytes opened = WholeBytes(ws.circuit);
  ASSERT_EQ(AppendSequenceStep(ws.circuit.grafcet), std::nullopt);
  ASSERT_EQ(AppendSequenceStep(ws.circuit.grafcet), std::nullopt);
  EXPECT_TRUE(ws.history.Record(ws.circuit, ChangeKind::Grafcet));
  const Bytes twoSteps = WholeBytes(ws.circuit);
  ASSERT_EQ(SetReceptivity(ws.circuit.grafcet, 1, "m.a0"), std::nullopt);
  EXPECT_TRUE(ws.history.Record(ws.circuit, ChangeKind::Grafcet));
  ws.circuit.grafcet.run.active[1] = 1;
  EXPECT_FALSE(ws.history.Record(ws.circuit, ChangeKind::Run));
  const Bytes typed = WholeBytes(ws.circuit);
  TakeStatuses();

  Undo();
  EXPECT_EQ(WholeBytes(ws.circuit), twoSteps);
  EXPECT_EQ(TextOf(ws.circuit.grafcet.transition[1].receptivity), "");
  Undo();
  EXPECT_EQ(WholeBytes(ws.circuit), opened);
  EXPECT_EQ(ws.circuit.grafcet.stepCount, 0);
  EXPECT_FALSE(ws.app.CircuitModified);
  Redo();
  Redo();
  EXPECT_EQ(WholeBytes(ws.circuit), typed);
  EXPECT_TRUE(ws.app.CircuitModified);
  EXPECT_EQ(TakeStatuses(),
            (std::vector<std::string>{"Annulé : GRAFCET", "Vorn", "Annulé : GRAFCET", "Vorn",
                                      "Rétabli : GRAFCET", "Vorn", "Rétabli : GRAFCET", "Vorn"}));
}

}  // namespace
}  // namespace vorn
