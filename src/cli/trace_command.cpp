// trace IN.vrn ACTION...: the actions of run, and the record of the run on
// standard output as CSV, one line per time step.
#include <span>

#include "cli/commands.h"
#include "cli/run_actions.h"
#include "commands/standard_output.h"
#include "sim/step_record.h"

namespace vorn::cli {

int Trace(Args args) {
  const auto operands = Operands(args);
  if (!operands || operands->size() < 2) return ExitUsage;
  HeadlessRun run;
  const int ready =
      PrepareHeadlessRun("trace", (*operands)[0],
                         std::span<const std::string>(operands->begin() + 1, operands->end()), run);
  if (ready != ExitOk) return ready;

  StepRecorder recorder(run.ws->circuit);
  DriveHeadlessRun(run, &recorder);
  return WriteStandardOutput(StepRecordCsv(recorder.Record())) ? ExitOk : ExitFileError;
}

}  // namespace vorn::cli
