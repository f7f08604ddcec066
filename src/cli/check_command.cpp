// check IN.vrn [OUT.vrn]: validates a circuit file, prints its counts and,
// with OUT, saves the loaded circuit again. The parts a table holds beside its
// own kind (the timers among the control elements, the flow controls among
// the valves, the counters among the memories) are counted after the tables,
// each only when the circuit has one, and the GRAFCET's steps and
// transitions only when it has a step, so that a circuit without them prints
// the line it always printed.
#include <memory>
#include <sstream>

#include "cli/commands.h"
#include "commands/standard_output.h"
#include "model/circuit_file.h"
#include "model/table_info.h"

namespace vorn::cli {

namespace {

// " FlowControl=2 Counter=1": the parts with a setting, by kind.
std::string SettingPartCounts(const Circuit& c) {
  int onDelay = 0, offDelay = 0, flowControls = 0, counters = 0;
  for (int i = 1; i <= c.controlElement.count; ++i) {
    onDelay += c.controlElement[i].kind == elementkind::OnDelayTimer;
    offDelay += c.controlElement[i].kind == elementkind::OffDelayTimer;
  }
  for (int i = 1; i <= c.valve.count; ++i) flowControls += IsFlowControl(c.valve[i].valveType);
  for (int i = 1; i <= c.memory.count; ++i)
    counters += c.memory.Extra(i).kind == memorykind::Counter;
  std::string out;
  // In the order of their tables.
  for (const auto& [name, n] : {std::pair{"FlowControl", flowControls},
                                {"OnDelayTimer", onDelay},
                                {"OffDelayTimer", offDelay},
                                {"Counter", counters}})
    if (n > 0) out += std::string(" ") + name + "=" + std::to_string(n);
  return out;
}

// " GrafcetStep=5 GrafcetTransition=6", for a circuit with a GRAFCET.
std::string GrafcetCounts(const Circuit& c) {
  if (c.grafcet.stepCount <= 0) return {};
  return " GrafcetStep=" + std::to_string(c.grafcet.stepCount) +
         " GrafcetTransition=" + std::to_string(c.grafcet.transitionCount);
}

}  // namespace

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
  line << SettingPartCounts(*circuit) << GrafcetCounts(*circuit) << '\n';
  // A command stops at its first failure: without its counts, nothing is saved.
  if (!WriteStandardOutput(line.str())) return ExitFileError;

  if (files->size() == 2) {
    const std::string& out = (*files)[1];
    if (auto error = SaveCircuitFile(out, *circuit, kept)) return ReportFileError(out, *error);
  }
  return ExitOk;
}

}  // namespace vorn::cli
