// check IN.vrn [OUT.vrn]: validates a circuit file, prints its counts and,
// with OUT, saves the loaded circuit again.
#include <memory>
#include <sstream>

#include "cli/commands.h"
#include "commands/standard_output.h"
#include "model/circuit_file.h"
#include "model/table_info.h"

namespace vorn::cli {

int Check(Args args) {
  const auto files = Operands(args);
  if (!files || files->empty() || files->size() > 2) return ExitUsage;
  auto circuit = std::make_unique<Circuit>();
  KeptSections kept;
  if (!LoadInput((*files)[0], *circuit, &kept)) return ExitFileError;

  const auto counts = CircuitCounts(*circuit);
  std::ostringstream line;
  for (std::size_t t = 0; t < counts.size(); ++t)
    line << (t == 0 ? "" : " ") << Tables[t].name << '=' << counts[t];
  line << '\n';
  // A command stops at its first failure: without its counts, nothing is saved.
  if (!WriteStandardOutput(line.str())) return ExitFileError;

  if (files->size() == 2) {
    const std::string& out = (*files)[1];
    if (auto error = SaveCircuitFile(out, *circuit, kept)) return ReportFileError(out, *error);
  }
  return ExitOk;
}

}  // namespace vorn::cli
