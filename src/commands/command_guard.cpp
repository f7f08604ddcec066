/*
 * Runs a command so that a standard exception ends in a message box and does not leave the
 * workspace in tool mode.
 */
#include "commands/command_guard.h"

#include <exception>
#include <string>

#include "workspace/tool_mode.h"

namespace vorn {

void RunReportingErrors(Workspace& ws, const std::function<void()>& command) {
  if (ws.app.ToolActive) return;
  try {
    command();
  } catch (const std::exception& e) {
    ws.host->MessageBox(std::string("Erreur : ") + e.what(), "Vorn", MessageIcon::Error);
    if (ws.app.ToolActive) {
      // Leaving can throw too; with the flag still set, later commands would be refused.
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
