#include <iostream>

#include "cli/commands.h"
#include "model/circuit_file.h"

namespace vorn::cli {

int ReportFileError(const std::string& path, const std::string& text) {
  std::cerr << path << " : " << text << '\n';
  return ExitFileError;
}

bool LoadInput(const std::string& path, Circuit& c) {
  ResetCircuit(c);
  if (auto error = LoadCircuitFile(path, c)) {
    ReportFileError(path, *error);
    return false;
  }
  return true;
}

}  // namespace vorn::cli
