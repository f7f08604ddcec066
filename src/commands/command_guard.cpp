#include "commands/command_guard.h"

#include <string>

#include "workspace/tool_mode.h"

namespace vorn {

void ReportError(Host& host, const std::exception& error) {
  host.MessageBox(std::string("Erreur : ") + error.what(), "Vorn", MessageIcon::Error);
}

void RunReportingErrors(Workspace& ws, const std::function<void()>& command) {
  if (ws.app.ToolActive) return;
  try {
    command();
  } catch (const std::exception& e) {
    ReportError(*ws.host, e);
    if (ws.app.ToolActive) {
      try {
        LeaveToolMode(ws);
      } catch (const std::exception&) {
        ws.app.ToolActive = false;
        ws.host->UpdateMenus(false);
      }
    }
  }
}

}  // namespace vorn
