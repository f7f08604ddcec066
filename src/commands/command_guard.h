// How every platform runs a command of the menu or of a key: one at a time,
// with whatever it raises reported in a message box.
#pragma once

#include <exception>
#include <functional>

#include "workspace/host.h"
#include "workspace/workspace.h"

namespace vorn {

// Shows what `error` says as "Erreur : ..." in the program's error box.
void ReportError(Host& host, const std::exception& error);

// Runs `command` unless a tool is already running (the gating of the menu
// keeps a second command out; this also covers a command reached some other
// way). What it throws is reported (ReportError) and a tool it interrupted is
// left, so that the menus are not left greyed.
void RunReportingErrors(Workspace& ws, const std::function<void()>& command);

}  // namespace vorn
