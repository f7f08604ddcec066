// svg IN.vrn OUT.svg: the file "Sauver l'écran (.SVG)" writes for IN, at the
// current local time, written to OUT as named.
#include <ctime>
#include <iostream>
#include <memory>
#include <span>

#include "cli/commands.h"
#include "export/svg_export.h"

namespace vorn::cli {

namespace {

double LocalTimeOfDay() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) / 86400.0;
}

}  // namespace

int Svg(Args args) {
  const auto files = Operands(args);
  if (!files || files->size() != 2) return ExitUsage;
  auto circuit = std::make_unique<Circuit>();
  if (!LoadInput((*files)[0], *circuit)) return ExitFileError;
  const std::string& out = (*files)[1];
  if (auto refusal = OutputRefusal(out)) return ReportCannotCreate(out, *refusal);
  const std::string bytes = SvgFileBytes(*circuit, FormatTimeOfDay(LocalTimeOfDay()));
  return WriteExportFile(
      out, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace vorn::cli
