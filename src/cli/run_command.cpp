// run IN.vrn OUT.vrn ACTION...: run mode without a window. Each action is one
// click: valve:N or element:N operates that device, step clicks the clock.
// The circuit, with the positions and states the run left, is saved to OUT.
#include <span>

#include "cli/commands.h"
#include "cli/run_actions.h"
#include "model/circuit_file.h"

namespace vorn::cli {

int Run(Args args) {
  const auto operands = Operands(args);
  if (!operands || operands->size() < 3) return ExitUsage;
  const std::string& in = (*operands)[0];
  const std::string& out = (*operands)[1];
  HeadlessRun run;
  const int ready = PrepareHeadlessRun(
      "run", in, std::span<const std::string>(operands->begin() + 2, operands->end()), run);
  if (ready != ExitOk) return ready;
  if (auto refusal = OutputRefusal(out)) return ReportFileError(out, *refusal);

  DriveHeadlessRun(run, nullptr);

  if (auto error = SaveCircuitFile(out, run.ws->circuit, run.ws->keptSections))
    return ReportFileError(out, *error);
  return ExitOk;
}

}  // namespace vorn::cli
