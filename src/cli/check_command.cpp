// check IN.vrn [OUT.vrn]: validates a circuit file, prints its counts and,
// with OUT, saves the loaded circuit again.
#include <iostream>
#include <memory>

#include "cli/commands.h"
#include "model/circuit_file.h"
#include "model/table_info.h"

namespace vorn::cli {

int Check(Args args) {
  if (args.empty() || args.size() > 2) return ExitUsage;
  auto circuit = std::make_unique<Circuit>();
  if (!LoadInput(args[0], *circuit)) return ExitFileError;

  const auto counts = CircuitCounts(*circuit);
  for (std::size_t t = 0; t < counts.size(); ++t)
    std::cout << (t == 0 ? "" : " ") << Tables[t].name << '=' << counts[t];
  std::cout << '\n';

  if (args.size() == 2) {
    if (auto error = SaveCircuitFile(args[1], *circuit)) return ReportFileError(args[1], *error);
  }
  return ExitOk;
}

}  // namespace vorn::cli
