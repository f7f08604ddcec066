// What the desktop window and the web page do alike around the table of
// commands and the table of keys: a command or a key runs here, as its item
// or its key does, one at a time with its errors reported; a run's record is
// kept here for the phase diagram, and ends before a command that may change
// the circuit. Each shell gives it a ShellPlatform for what only it has.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/command_table.h"
#include "commands/grafcet_commands.h"
#include "commands/key_table.h"
#include "edit/selection.h"
#include "render/surface.h"
#include "workspace/input_state.h"
#include "workspace/workspace.h"

namespace vorn {

class StepRecord;
class StepRecorder;

// What a shell does for its core.
class ShellPlatform {
 public:
  // A command whose row holds no function and that needs what only the
  // platform has (the picture desk, the About box, the help, the lesson
  // sheet, closing the program).
  virtual void RunPlatformCommand(CommandId id) = 0;
  // After each command run through ShellCore::RunCommand: what it changed
  // is shown (the caption, the drawing, the files to hand over).
  virtual void AfterCommand() = 0;

  // The view of the "Diagramme des phases".
  virtual bool DiagramVisible() const = 0;
  // Opens the view on `record`, which it shows from then on, at its last step.
  virtual void ShowDiagram(const StepRecord& record, const Circuit& c) = 0;
  virtual void CloseDiagram() = 0;
  // The record the view shows (null: none), with the track names of `c`.
  virtual void SetDiagramRecord(const StepRecord* record, const Circuit& c) = 0;
  // The record has one more step.
  virtual void DiagramStepAdded() = 0;

  // The chart of the "GRAFCET" window or panel is to be drawn again: after
  // every command, every edit or selection, and every time step of a run.
  virtual void ChartChanged() {}

 protected:
  ~ShellPlatform() = default;
};

class ShellCore {
 public:
  ShellCore(Workspace& ws, ShellPlatform& platform);
  ~ShellCore();
  ShellCore(const ShellCore&) = delete;
  ShellCore& operator=(const ShellCore&) = delete;

  // The start-up with `args`, drawing on `drawing`: the caption of the
  // window, "Vorn" when it failed, after saying why.
  std::string StartUp(Surface& drawing, const std::vector<std::string>& args);

  // Runs a row of the table of commands as its item does.
  void Run(const MenuCommand& command);
  // The item at `index` of the table of commands, chosen by the user: run
  // while it is enabled; the "Fichier" menu and the spacers run nothing.
  void RunMenuRow(int index);
  // Runs a row of the table of keys, when it acts now; the key of an item
  // runs it only while the item is enabled.
  void RunKey(const KeyRow& row);
  // Runs `command` unless a tool is already running, reports what it
  // raised, then has the platform show what it changed.
  void RunCommand(const std::function<void()>& command);

  // The entry at `index` of the "Bibliothèque" chosen by the user: placed
  // as "Nouveau Composant" places it, unless a tool already runs.
  void PlaceLibraryEntry(int index);

  // A drag from the "Bibliothèque" onto the drawing. The pointer (`from`: a
  // mouse, or a finger whose outline goes under it) pressed on the entry at
  // `index` and moved off it: its placement starts as a click on the entry
  // starts it, and runs until the drag ends or Escape cancels it; the shell
  // reports meanwhile where the pointer is. Nothing happens while a tool
  // already runs.
  void DragLibraryEntry(int index, PointerKind from);
  // The dragging pointer is over pixel `at` of the drawing, where the
  // part's outline follows it, or off the drawing (nothing), where no
  // outline shows.
  void LibraryDragMoved(std::optional<Pixel> at, PointerKind from);
  // The button or the finger came up: over the drawing the part drops
  // there, off it nothing is placed.
  void LibraryDragEnded(std::optional<Pixel> at, PointerKind from);
  // Whether a drag from the library is under way.
  bool LibraryDragging() const { return libraryDrag_; }

  // Ctrl+D: opens or closes the diagram of the last run, while run mode
  // runs or after it until the circuit changes.
  void ToggleDiagram();
  // Whether the program may close now (the user was asked about unsaved
  // changes); a failure is reported and keeps it open.
  bool MayClose();

  // The record of the last run, while it is kept; null otherwise.
  const StepRecord* LastRun() const;

  // The GRAFCET's editor: a command of its buttons or keys, a click at a
  // pixel of the chart. An edit ends the record of the last run.
  void RunChartCommand(ChartCommand command);
  void ClickChart(Pixel at);
  const GrafcetEditor& ChartEditor() const { return chart_; }
  // Whether a run is under way, whose active steps the chart shows.
  bool Running() const { return running_; }

  // The parts selected while no tool runs (see commands/selection_commands.h):
  // emptied by every command of the menu or the keys and by a placement from
  // the library, before it runs.
  Selection& Selected() { return selection_; }
  const Selection& Selected() const { return selection_; }

 private:
  // What the row's command does, once its gating and guard let it.
  void Perform(CommandId id, void (*run)(Workspace&), bool endsRunRecord);
  // "Exécuter": a run starts recording its steps for the diagram.
  void StartRecordedRun();
  // The record ends, and its diagram closes.
  void ForgetRun();

  Workspace& ws_;
  ShellPlatform& platform_;
  std::unique_ptr<StepRecorder> recorder_;
  bool libraryDrag_ = false;
  GrafcetEditor chart_;
  bool running_ = false;
  Selection selection_;
};

}  // namespace vorn
