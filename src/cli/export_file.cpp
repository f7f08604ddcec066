#include <iostream>

#include "cli/commands.h"
#include "model/file_io.h"

namespace vorn::cli {

int WriteExportFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  if (auto error = WriteFileAtomically(path, bytes)) {
    std::cerr << CannotCreateText(path, *error) << '\n';
    return ExitFileError;
  }
  return ExitOk;
}

}  // namespace vorn::cli
