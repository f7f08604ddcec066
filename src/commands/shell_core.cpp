#include "commands/shell_core.h"

#include <exception>
#include <iterator>

#include "commands/command_guard.h"
#include "commands/file_commands.h"
#include "commands/menu_commands.h"
#include "commands/startup.h"
#include "edit/component_library.h"
#include "sim/step_record.h"

namespace vorn {

ShellCore::ShellCore(Workspace& ws, ShellPlatform& platform) : ws_(ws), platform_(platform) {}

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
}

void ShellCore::Perform(CommandId id, void (*run)(Workspace&), bool endsRunRecord) {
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
    AddLibraryEntry(ws_, *entry);
  });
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

void ShellCore::StartRecordedRun() {
  recorder_ = std::make_unique<StepRecorder>(ws_.circuit);
  recorder_->OnStep([this] {
    if (platform_.DiagramVisible()) platform_.DiagramStepAdded();
  });
  platform_.SetDiagramRecord(&recorder_->Record(), ws_.circuit);
  vorn::StartRun(ws_, *recorder_);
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
