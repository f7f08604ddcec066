// What run, trace and diagram share: the action words read as the clicks a
// pick in run mode would return, the circuit loaded, and run mode driven
// without a window through those clicks.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "edit/pick.h"
#include "sim/step_observer.h"
#include "workspace/workspace.h"

namespace vorn::cli {

struct HeadlessRun {
  std::unique_ptr<Workspace> ws;
  std::vector<PickResult> clicks;
};

// Reads the action words and the circuit IN. A bad word or a click on a
// record the circuit lacks is a usage error, reported as "vorn-cli COMMAND : ...";
// a file that cannot be read is a file error, and so is, when there are
// actions to run, a GRAFCET whose texts do not all read (RefuseChartRun).
// Returns ExitOk when `run` is ready.
int PrepareHeadlessRun(std::string_view command, const std::string& in,
                       std::span<const std::string> words, HeadlessRun& run);

// ExitOk when the GRAFCET of `c`, loaded from IN, can run; otherwise reports
// on standard error why not, as run mode refuses it ("vorn-cli trace : le
// GRAFCET de plan.vrn ne peut pas s'exécuter : Réceptivité de la transition
// 3 : « ) » inattendu à la position 7"), and returns ExitFileError.
int RefuseChartRun(std::string_view command, const std::string& in, const Circuit& c);

// Enters run mode, clicks each click and leaves run mode, the symbols drawn as
// on the screen. The cylinder warnings go to standard error. `watcher`, when
// given, hears the run beside its drawing.
void DriveHeadlessRun(HeadlessRun& run, StepObserver* watcher);

}  // namespace vorn::cli
