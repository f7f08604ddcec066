#include "commands/shell_core.h"

#include <exception>
#include <iterator>

#include "commands/command_guard.h"
#include "commands/file_commands.h"
#include "commands/menu_commands.h"
#include "commands/startup.h"
#include "edit/component_library.h"
#include "grafcet/chart_check.h"
#include "sim/step_record.h"

namespace vorn {

ShellCore::ShellCore(Workspace& ws, ShellPlatform& platform)
    : ws_(ws), platform_(platform), chart_(ws) {}

ShellCore::~ShellCore() = default;

std::string ShellCore::StartUp(Surface& drawing, const std::vector<std::string>& args) {
  try {
    return vorn::StartUp(ws_, drawing, args);
  } catch (const std::exception& e) {
    ReportError(*ws_.host, e);
  }
  return "Vorn";
}

void ShellCore::Run(const MenuCommand& command) {
  const auto perform = [this, &command] {
    Perform(command.id, command.run, command.endsRunRecord);
  };
  // "Retour" runs inside the tool it ends, which RunCommand would refuse.
  if (command.gating == Gating::OnlyInTool) {
    perform();
  } else {
    RunCommand(perform);
  }
}

void ShellCore::RunMenuRow(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(MenuCommandTable))) return;
  const MenuCommand& command = MenuCommandTable[index];
  if (command.id == CommandId::FileMenu || command.id == CommandId::Spacer) return;
  if (CommandEnabled(command, ws_.app.ToolActive)) Run(command);
}

void ShellCore::RunKey(const KeyRow& row) {
  if (!KeyActs(row, ws_)) return;
  if (const MenuCommand* item = MenuItemOf(row)) {
    // As the item does, while it is enabled.
    if (CommandEnabled(*item, ws_.app.ToolActive)) Run(*item);
    return;
  }
  const auto perform = [this, &row] { Perform(row.command, row.run, row.endsRunRecord); };
  // RunCommand keeps the keys of the idle window out of a running tool; the
  // others act inside it.
  if (row.when == KeyWhen::Idle) {
    RunCommand(perform);
  } else {
    perform();
  }
}

void ShellCore::RunCommand(const std::function<void()>& command) {
  RunReportingErrors(ws_, command);
  platform_.AfterCommand();
  platform_.ChartChanged();
}

void ShellCore::Perform(CommandId id, void (*run)(Workspace&), bool endsRunRecord) {
  // A command may renumber the parts the selection names.
  selection_.Clear();
  if (endsRunRecord) ForgetRun();
  if (run) {
    run(ws_);
  } else if (id == CommandId::StartRun) {
    StartRecordedRun();
  } else if (id == CommandId::ToggleDiagram) {
    ToggleDiagram();
  } else {
    platform_.RunPlatformCommand(id);
  }
}

void ShellCore::PlaceLibraryEntry(int index) {
  const LibraryEntry* entry = LibraryEntryAt(index);
  if (!entry || ws_.app.ToolActive) return;
  RunCommand([this, entry] {
    // The placement changes the circuit, as "Nouveau Composant" does.
    ForgetRun();
    selection_.Clear();
    AddLibraryEntry(ws_, *entry);
  });
}

// --- A drag from the library ---

namespace {

// Where the outline goes while the dragging pointer is off the drawing: so
// far off that no outline of any part reaches the drawing, at any zoom.
constexpr int OffDrawing = -2000;

}  // namespace

void ShellCore::DragLibraryEntry(int index, PointerKind from) {
  if (libraryDrag_ || ws_.app.ToolActive || !LibraryEntryAt(index)) return;
  libraryDrag_ = true;
  // The pointer is over the library as the placement starts.
  OnMouseMove(ws_.input, OffDrawing, OffDrawing, from);
  PlaceLibraryEntry(index);
  libraryDrag_ = false;
}

void ShellCore::LibraryDragMoved(std::optional<Pixel> at, PointerKind from) {
  if (!libraryDrag_) return;
  if (at) {
    OnMouseMove(ws_.input, at->x, at->y, from);
  } else {
    OnMouseMove(ws_.input, OffDrawing, OffDrawing, from);
  }
}

void ShellCore::LibraryDragEnded(std::optional<Pixel> at, PointerKind from) {
  if (!libraryDrag_) return;
  // What the drop opens (a message, a dialog) is no part of the drag.
  libraryDrag_ = false;
  if (!at) {
    // As Escape: the placement ends without a part.
    OnEscape(ws_.input);
    return;
  }
  // The drop is the click that places the part where it is released.
  OnMouseDown(ws_.input, MouseButton::Left, at->x, at->y, from);
  OnMouseUp(ws_.input, MouseButton::Left);
}

bool ShellCore::MayClose() {
  try {
    return ConfirmClose(ws_);
  } catch (const std::exception& e) {
    ReportError(*ws_.host, e);
  }
  return false;
}

const StepRecord* ShellCore::LastRun() const {
  return recorder_ ? &recorder_->Record() : nullptr;
}

// --- The record of the last run ---

namespace {

// Has the chart drawn again as the GRAFCET takes its initial situation and
// after it evolves, once every time step.
class ChartWatcher final : public StepObserver {
 public:
  explicit ChartWatcher(ShellPlatform& platform) : platform_(platform) {}
  void GrafcetEvolved() override { platform_.ChartChanged(); }

 private:
  ShellPlatform& platform_;
};

}  // namespace

void ShellCore::StartRecordedRun() {
  // A text of the chart that does not read: nothing runs until it is mended.
  if (const std::optional<std::string> refusal = GrafcetRunRefusal(ws_.circuit.grafcet)) {
    ws_.host->MessageBox(*refusal, GrafcetWindowTitle, MessageIcon::Exclamation);
    return;
  }
  recorder_ = std::make_unique<StepRecorder>(ws_.circuit);
  recorder_->OnStep([this] {
    if (platform_.DiagramVisible()) platform_.DiagramStepAdded();
  });
  platform_.SetDiagramRecord(&recorder_->Record(), ws_.circuit);
  ChartWatcher chart(platform_);
  ObserverPair watchers(*recorder_, chart);
  running_ = true;
  try {
    vorn::StartRun(ws_, watchers);
  } catch (...) {
    running_ = false;
    throw;
  }
  running_ = false;
}

void ShellCore::RunChartCommand(ChartCommand command) {
  if (command == ChartCommand::SelectNext || command == ChartCommand::SelectPrevious) {
    chart_.Run(command);
    platform_.ChartChanged();
    return;
  }
  if (ws_.app.ToolActive) return;
  RunCommand([this, command] {
    ForgetRun();
    chart_.Run(command);
  });
}

void ShellCore::ClickChart(Pixel at) {
  chart_.ClickAt(at);
  platform_.ChartChanged();
}

void ShellCore::ForgetRun() {
  platform_.CloseDiagram();
  platform_.SetDiagramRecord(nullptr, ws_.circuit);
  recorder_.reset();
}

void ShellCore::ToggleDiagram() {
  if (platform_.DiagramVisible()) {
    platform_.CloseDiagram();
    return;
  }
  if (!recorder_) return;
  platform_.ShowDiagram(recorder_->Record(), ws_.circuit);
}

}  // namespace vorn
